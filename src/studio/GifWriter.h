#pragma once

#include "platform/SettingsStore.h"
#include "platform/Status.h"

#include <cstdint>
#include <string>
#include <vector>

class QImage;

namespace glyvant {

struct GifOptions {
    // The colour of the bottom-left pixel is transparent. It is kept as an
    // exact palette entry, pixels of that colour take it without dithering,
    // and no other pixel takes it, so exactly the background disappears.
    bool transparentBottomLeft = false;
};

// A picture of at most 256 colours: one palette index per pixel, rows top
// to bottom.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indexes;
    int transparentIndex = -1; // -1: none
};

// Reduces a picture to a palette: a picture of at most 256 colours keeps
// them exactly; any other gets the palette giflib's median cut
// (GifQuantizeBuffer) chooses, with Floyd-Steinberg dithering.
Status ReduceToPalette(const QImage& picture, const GifOptions& options, IndexedPicture& indexed);

// Maps a 24-bit picture to the palette with Floyd-Steinberg dithering.
// keep: an entry that only pixels of exactly its colour take, undithered
// (and the transparent index), or -1.
void DitherToPalette(const QImage& rgb, std::vector<Rgb> palette, int keep, IndexedPicture& indexed);

// One frame of GIF89a with a graphic control extension (transparent or
// not). The writer of every GIF file of the program.
Status EncodeGif(const IndexedPicture& indexed, std::string& bytes);
Status EncodeGif(const QImage& picture, const GifOptions& options, std::string& bytes);

} // namespace glyvant
