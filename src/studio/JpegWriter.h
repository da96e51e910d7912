#pragma once

#include "platform/Status.h"

#include <string>

class QImage;

namespace glyvant {

// The picture as a baseline colour JPEG (JFIF, 4:2:0) of the given quality,
// encoded by libjpeg-turbo into bytes. Any picture format is taken (it is
// made 24-bit RGB first).
Status EncodeJpeg(const QImage& picture, int quality, std::string& bytes);

inline constexpr int StudioJpegQuality = 90;

} // namespace glyvant
