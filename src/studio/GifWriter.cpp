/*
 * Turns a picture into a one-frame GIF held in a string. ReduceToPalette converts the picture to
 * 24-bit RGB and tries ExactColours, which keeps up to 256 colours as found. Past that it falls
 * back to QuantizedColours, which takes giflib's quantised palette, can make the bottom-left
 * colour an exact entry, and dithers with DitherToPalette. EncodeGif then writes the
 * IndexedPicture through giflib's encoder, whose output callback AppendBytes appends to the
 * caller's string. Failures are reported as a Status with a message.
 */
#include "studio/GifWriter.h"

#include "studio/PaletteLookup.h"

#include <QImage>

#include <algorithm>
#include <unordered_map>

#include <gif_lib.h>

namespace glyvant {

namespace {

constexpr int MaxColours = 256;
// GIF stores width and height in 16 bits each.
constexpr int MaxGifSide = 65535;

std::uint32_t Key(const std::uint8_t* pixel)
{
    // Packs a pixel's three bytes into 24 bits, so bytes 1, 2, 3 give 0x010203. The top byte is
    // always zero, so 0xFFFFFFFF is never a key and serves as none.
    return (std::uint32_t{pixel[0]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[2];
}

Rgb FromKey(std::uint32_t key)
{
    return {static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key)};
}

// Every pixel by its own colour, when there are at most 256.
bool ExactColours(const QImage& rgb, IndexedPicture& indexed)
{
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    // Starts at a value no key can equal, so the first pixel always goes through the map.
    std::uint32_t lastKey = 0xFFFFFFFFu;
    std::uint8_t lastIndex = 0;
    // indexes must already hold width * height entries; it is written through this iterator.
    auto out = indexed.indexes.begin();
    for (int y = 0; y < rgb.height(); ++y) {
        const std::uint8_t* pixel = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, pixel += 3) {
            const std::uint32_t key = Key(pixel);
            // Runs of one colour reuse the last index without a map lookup.
            if (key != lastKey) {
                // The size is read before the insertion, so colours get 0, 1, 2 and so on in order
                // of first appearance. A 257th colour would get 256 & 0xFF, which is 0, but is
                // refused just below.
                auto [where, added] = index.try_emplace(key, static_cast<std::uint8_t>(index.size() & 0xFF));
                if (added) {
                    // On false, indexes and palette are partly filled; ReduceToPalette clears the
                    // palette before quantising.
                    if (index.size() > MaxColours)
                        return false;
                    indexed.palette.push_back(FromKey(key));
                }
                lastKey = key;
                lastIndex = where->second;
            }
            *out++ = lastIndex;
        }
    }
    return true;
}

// The index of colour in the palette, made an exact entry when it is not:
// added when there is room, else put in place of the entry nearest to it.
int ExactEntry(std::vector<Rgb>& palette, Rgb colour)
{
    if (const auto found = std::find(palette.begin(), palette.end(), colour); found != palette.end())
        return static_cast<int>(found - palette.begin());
    if (palette.size() < MaxColours) {
        palette.push_back(colour);
        return static_cast<int>(palette.size()) - 1;
    }
    // A full palette gives up the entry nearest to colour, which then becomes colour exactly; the
    // dithering afterwards maps every pixel against the changed palette.
    PaletteLookup lookup(palette);
    const int nearest = lookup.Nearest(colour.r, colour.g, colour.b);
    palette[static_cast<std::size_t>(nearest)] = colour;
    return nearest;
}

Status QuantizedColours(const QImage& rgb, const GifOptions& options, IndexedPicture& indexed)
{
    const std::size_t count = static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height());
    // giflib's quantiser takes the picture as three planes, one byte per pixel, row after row.
    std::vector<GifByteType> red(count), green(count), blue(count), mapped(count);
    const int width = rgb.width();
    const int height = rgb.height();
    for (int y = 0, i = 0; y < height; ++y) {
        const std::uint8_t* pixel = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x, ++i, pixel += 3) {
            red[static_cast<std::size_t>(i)] = pixel[0];
            green[static_cast<std::size_t>(i)] = pixel[1];
            blue[static_cast<std::size_t>(i)] = pixel[2];
        }
    }
    GifColorType colours[MaxColours] = {};
    // size goes in as the largest palette wanted and comes back as the number of colours chosen;
    // it is clamped to 1..256 below before being used as a count.
    int size = MaxColours;
    if (GifQuantizeBuffer(static_cast<unsigned>(rgb.width()), static_cast<unsigned>(rgb.height()), &size, red.data(),
                          green.data(), blue.data(), mapped.data(), colours)
        == GIF_ERROR)
        return Status::Error("The picture could not be reduced to 256 colours.");
    size = std::clamp(size, 1, MaxColours);
    std::vector<Rgb> palette;
    for (int i = 0; i < size; ++i)
        palette.push_back({colours[i].Red, colours[i].Green, colours[i].Blue});
    int keep = -1;
    if (options.transparentBottomLeft)
        keep = ExactEntry(palette, FromKey(Key(rgb.constScanLine(rgb.height() - 1))));
    DitherToPalette(rgb, palette, keep, indexed);
    return Status::Ok();
}

int AppendBytes(GifFileType* file, const GifByteType* data, int length)
{
    // EGifOpen stored the string's address as UserData; returning length reports every byte as
    // written.
    static_cast<std::string*>(file->UserData)->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
}

Status GifFailure(int code)
{
    const char* reason = GifErrorString(code);
    return Status::Error(std::string("The GIF encoder failed: ") + (reason != nullptr ? reason : "unknown error"));
}

} // namespace

void DitherToPalette(const QImage& rgb, std::vector<Rgb> palette, int keep, IndexedPicture& indexed)
{
    indexed.width = rgb.width();
    indexed.height = rgb.height();
    indexed.palette = std::move(palette);
    indexed.transparentIndex = keep;
    indexed.indexes.resize(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
    // The packed colour of the keep entry, or, when keep is -1, a value no pixel's key equals, so
    // that no pixel takes the kept branch.
    const std::uint32_t kept = keep >= 0 ? (std::uint32_t{indexed.palette[static_cast<std::size_t>(keep)].r} << 16)
            | (std::uint32_t{indexed.palette[static_cast<std::size_t>(keep)].g} << 8)
            | indexed.palette[static_cast<std::size_t>(keep)].b
                                         : 0xFFFFFFFFu;
    PaletteLookup lookup(indexed.palette, keep);

    // Floyd-Steinberg: errors in sixteenths, 7 to the right, 3, 5 and 1 to
    // the row below. Pixels of the kept colour take its entry and neither
    // take nor pass on an error.
    const int width = rgb.width();
    const int height = rgb.height();
    const Rgb* entries = indexed.palette.data();
    // One spare pixel at each end of the error rows keeps writes to x - 1 and x + 1 in range at
    // the picture's edges; errors landing there are never read.
    std::vector<int> current(static_cast<std::size_t>(width + 2) * 3), next(current.size());
    auto out = indexed.indexes.begin();
    for (int y = 0; y < height; ++y) {
        // next is cleared before each row because the swap below hands it the row just finished.
        std::fill(next.begin(), next.end(), 0);
        const std::uint8_t* pixel = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x, pixel += 3) {
            int* error = current.data() + static_cast<std::size_t>(x + 1) * 3;
            // An exact match takes the kept entry directly, and any error carried to it is
            // dropped.
            if (Key(pixel) == kept) {
                *out++ = static_cast<std::uint8_t>(keep);
                continue;
            }
            int value[3];
            for (int c = 0; c < 3; ++c)
                value[c] = std::clamp(pixel[c] + ((error[c] + 8) >> 4), 0, 255);
            const std::uint8_t chosen = lookup.Nearest(value[0], value[1], value[2]);
            *out++ = chosen;
            const Rgb& entry = entries[chosen];
            // The miss is taken from the clamped value, so its size is at most 255.
            const int miss[3] = {value[0] - entry.r, value[1] - entry.g, value[2] - entry.b};
            int* below = next.data() + static_cast<std::size_t>(x + 1) * 3;
            for (int c = 0; c < 3; ++c) {
                // error points at the current pixel, so 3 + c is the next pixel on the right;
                // below[c - 3], below[c] and below[c + 3] are below-left, below and below-right.
                error[3 + c] += 7 * miss[c];
                below[c - 3] += 3 * miss[c];
                below[c] += 5 * miss[c];
                below[c + 3] += miss[c];
            }
        }
        current.swap(next);
    }
}

Status ReduceToPalette(const QImage& picture, const GifOptions& options, IndexedPicture& indexed)
{
    // indexed is reset first, so a refusal by the checks just below leaves it empty.
    indexed = {};
    if (picture.isNull())
        return Status::Error("There is no picture to save.");
    if (picture.width() > MaxGifSide || picture.height() > MaxGifSide)
        return Status::Error("The picture is too large for a GIF file.");
    // A picture already in RGB888 is used as it is; any other is converted, and a null result
    // means the conversion failed.
    const QImage rgb = picture.format() == QImage::Format_RGB888 ? picture
                                                                   : picture.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return Status::Error("There is not enough memory to save the picture.");
    indexed.width = rgb.width();
    indexed.height = rgb.height();
    indexed.indexes.resize(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
    if (ExactColours(rgb, indexed)) {
        if (options.transparentBottomLeft)
            indexed.transparentIndex = indexed.indexes[static_cast<std::size_t>(rgb.height() - 1) * static_cast<std::size_t>(rgb.width())];
        return Status::Ok();
    }
    // ExactColours may have filled part of the palette before giving up.
    indexed.palette.clear();
    return QuantizedColours(rgb, options, indexed);
}

Status EncodeGif(const IndexedPicture& indexed, std::string& bytes)
{
    bytes.clear();
    if (indexed.palette.empty() || indexed.palette.size() > MaxColours || indexed.width <= 0 || indexed.height <= 0
        || indexed.indexes.size() != static_cast<std::size_t>(indexed.width) * static_cast<std::size_t>(indexed.height))
        return Status::Error("There is no picture to save.");
    // GIF colour tables hold a power of two entries, at least 2: 5 colours give 8 entries, with
    // the last 3 left at zero, black.
    int entries = 2;
    while (entries < static_cast<int>(indexed.palette.size()))
        entries *= 2;
    std::vector<GifColorType> colours(static_cast<std::size_t>(entries));
    for (std::size_t i = 0; i < indexed.palette.size(); ++i)
        colours[i] = {indexed.palette[i].r, indexed.palette[i].g, indexed.palette[i].b};

    int error = 0;
    // &bytes becomes the file's UserData, which AppendBytes reads back.
    GifFileType* file = EGifOpen(&bytes, AppendBytes, &error);
    if (file == nullptr)
        return GifFailure(error);
    ColorMapObject* map = GifMakeMapObject(entries, colours.data());
    // A transparentIndex of -1 gives a control block with no transparent colour.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, indexed.transparentIndex};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // The graphic control extension needs the GIF89a header, which this asks for.
    EGifSetGifVersion(file, true);
    // Colour resolution 8 and background index 0, with the padded table as the global map. The
    // image covers the whole screen, is not interlaced and has no local map.
    bool ok = map != nullptr && EGifPutScreenDesc(file, indexed.width, indexed.height, 8, 0, map) == GIF_OK
        && EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK
        && EGifPutImageDesc(file, 0, 0, indexed.width, indexed.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height; ++y) {
        // const_cast because EGifPutLine takes a non-const pointer; rows are width indexes apart.
        auto* row = const_cast<GifPixelType*>(indexed.indexes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(indexed.width));
        ok = EGifPutLine(file, row, indexed.width) == GIF_OK;
    }
    // The code is read before the file is closed, since closing releases it. A failure that left
    // no code, such as a null map, is reported as lack of memory.
    const int failure = ok ? 0 : (file->Error != 0 ? file->Error : E_GIF_ERR_NOT_ENOUGH_MEM);
    GifFreeMapObject(map);
    int closeError = 0;
    // The file is closed on failure as well, and a write failure is reported ahead of a close
    // failure.
    const bool closed = EGifCloseFile(file, &closeError) == GIF_OK;
    if (!ok)
        return GifFailure(failure);
    if (!closed)
        return GifFailure(closeError);
    return Status::Ok();
}

Status EncodeGif(const QImage& picture, const GifOptions& options, std::string& bytes)
{
    IndexedPicture indexed;
    if (Status reduced = ReduceToPalette(picture, options, indexed); !reduced)
        return reduced;
    return EncodeGif(indexed, bytes);
}

} // namespace glyvant
