#pragma once

#include "platform/SettingsStore.h"
#include "platform/Status.h"
#include "studio/GifWriter.h"

#include <QImage>

#include <optional>
#include <string>

namespace glyvant {

enum class PictureFormat { Jpeg, Gif, Png, Ppm, Bmp };

// The studio saves ".jpg" and ".jpeg", in any case, as JPEG and every other
// name as GIF.
PictureFormat StudioSaveFormat(const std::string& path);
// By the name's extension, any case: .jpg/.jpeg, .gif, .png, .ppm, .bmp.
std::optional<PictureFormat> PictureFormatOf(const std::string& path);

// JPEG at quality 90, GIF through the one GIF writer, the others lossless.
Status EncodePicture(const QImage& picture, PictureFormat format, const GifOptions& gif, std::string& bytes);

// Encodes, then writes a temporary file beside path and renames it over
// path: a failure leaves no partial file and any old file as it was.
Status SavePicture(const QImage& picture, const std::string& path, PictureFormat format, const GifOptions& gif = {});

// A picture file read as 24-bit RGB, whatever its name says: the format
// comes from the contents. Transparent pixels take the colour behind.
struct PictureRead {
    enum class Problem { None, Missing, NotAFile, CannotRead, NotAPicture, TooLarge };
    Problem problem = Problem::None;
    std::string detail; // the reader's or the system's reason, or the size
    QImage picture;
    explicit operator bool() const { return problem == Problem::None; }
};

// Pictures larger than this on a side or in pixels are refused before they
// are decoded.
inline constexpr int MaxPictureSide = 16384;
inline constexpr long long MaxPicturePixels = 32LL * 1024 * 1024;

PictureRead ReadPicture(const std::string& path, Rgb behindTransparent);

class LanguageTable;
// Why a picture could not be read, in the interface language: the reason,
// the separator, the file name, and the detail in parentheses.
std::string PictureReadMessage(const LanguageTable& texts, const PictureRead& read, const std::string& shownName,
                               const std::string& separator);

} // namespace glyvant
