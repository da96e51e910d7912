// The JPEG and GIF writers, read back with libjpeg and giflib: baseline JPEG
// with the quality-90 tables; GIF89a with exact colours where there are few
// and the bottom-left colour transparent on request.
#include "studio/GifWriter.h"
#include "studio/JpegWriter.h"
#include "studio/PaletteLookup.h"

#include "StudioPictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

#include <gif_lib.h>
#include <jpeglib.h>

namespace glyvant::test {
namespace {

// A smooth picture of many colours on a flat background, with a few hard
// edges: the background is the bottom-left colour.
QImage ManyColours(int width, int height)
{
    // The green fill stays in a border 4 pixels wide left and right, 2 rows at the top and 6 at
    // the bottom, so the bottom-left pixel is always background; inside, the channels rise with x,
    // with y and with both, giving many colours.
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(QColor(10, 200, 30));
    for (int y = 2; y < height - 6; ++y)
        for (int x = 4; x < width - 4; ++x)
            picture.setPixel(x, y, qRgb((x * 255) / width, (y * 255) / height, ((x + y) * 255) / (width + height)));
    return picture;
}

QImage FewColours(int width, int height)
{
    // The pattern takes 7 red values and 5 blue values over zero green, so with white there are at
    // most 36 colours, few enough for a palette to hold each one exactly.
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(QColor(255, 255, 255));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x / 3 + y / 2) % 4 == 0)
                picture.setPixel(x, y, qRgb(x % 7 * 30, 0, y % 5 * 40));
    return picture;
}

// --- JPEG -------------------------------------------------------------------

struct JpegHeader {
    bool read = false;
    // progressive starts true so that a header that was never read cannot pass the baseline check;
    // read tells whether libjpeg got through the header.
    bool progressive = true;
    int width = 0, height = 0, components = 0;
    // Two tables of 64 quantisers, zero where libjpeg has no table in that slot.
    unsigned quant[2][64] = {};
};

struct JpegErrors {
    // base is the first member, so the jpeg_error_mgr pointer that libjpeg hands back also points
    // at the whole JpegErrors.
    jpeg_error_mgr base;
    std::jmp_buf back;
};

JpegHeader ReadJpegHeader(const std::string& bytes)
{
    JpegHeader header;
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.base);
    // libjpeg's standard error_exit ends the process; this one jumps back to setjmp instead, so a
    // bad stream gives an unread header.
    errors.base.error_exit = [](j_common_ptr common) { std::longjmp(reinterpret_cast<JpegErrors*>(common->err)->back, 1); };
    // setjmp returns non-zero only when error_exit jumps back; the decompressor is destroyed and
    // header still has read false.
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_decompress(&info);
        return header;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Only the header is parsed, which is enough for size, component count, mode and tables; no
    // pixels are decoded here.
    jpeg_read_header(&info, TRUE);
    header.read = true;
    header.progressive = info.progressive_mode != 0;
    header.width = static_cast<int>(info.image_width);
    header.height = static_cast<int>(info.image_height);
    header.components = info.num_components;
    // libjpeg keeps quantval in natural row-by-row order, which the test indexes as row i / 8 and
    // column i % 8.
    for (int t = 0; t < 2; ++t)
        if (info.quant_tbl_ptrs[t] != nullptr)
            for (int i = 0; i < 64; ++i)
                header.quant[t][i] = info.quant_tbl_ptrs[t]->quantval[i];
    jpeg_destroy_decompress(&info);
    return header;
}

// The example tables of the JPEG standard, scaled for quality 90 (by 20 %).
unsigned Quality90(unsigned base)
{
    // The scaled value rounds to nearest and stays within 1 to 255: 16 becomes (320 + 50) / 100 =
    // 3, and 99 becomes 20.
    return std::clamp((base * 20 + 50) / 100, 1u, 255u);
}

TEST(JpegWriter, BaselineColourWithTheQuality90Tables)
{
    const unsigned luminance[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    const unsigned chrominanceTop[4][4] = {{17, 18, 24, 47}, {18, 21, 26, 66}, {24, 26, 56, 99}, {47, 66, 99, 99}};
    // 61 × 37 is not a multiple of 8 either way, so partial blocks at the edges are encoded too;
    // the channels peak at 240, 216 and 192, within a byte.
    QImage picture(61, 37, QImage::Format_RGB888);
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 61; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 6, (x + y) * 2));
    std::string bytes;
    ASSERT_TRUE(EncodeJpeg(picture, StudioJpegQuality, bytes));
    const JpegHeader header = ReadJpegHeader(bytes);
    ASSERT_TRUE(header.read);
    EXPECT_FALSE(header.progressive);
    EXPECT_EQ(header.width, 61);
    EXPECT_EQ(header.height, 37);
    EXPECT_EQ(header.components, 3);
    // FF C0 is the baseline start-of-frame marker, a second check beside progressive_mode.
    EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos) << "no baseline frame marker";
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(header.quant[0][i], Quality90(luminance[i])) << i;
        // The chrominance table has its own values only in its top-left 4 × 4 corner and 99
        // everywhere else.
        const unsigned chrominance = i % 8 < 4 && i / 8 < 4 ? chrominanceTop[i / 8][i % 8] : 99;
        EXPECT_EQ(header.quant[1][i], Quality90(chrominance)) << i;
    }
    // And it decodes to nearly the picture.
    const QImage decoded = QImage::fromData(QByteArray::fromStdString(bytes), "JPEG").convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(decoded.size(), picture.size());
    long difference = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int i = 0; i < picture.width() * 3; ++i)
            difference += std::abs(decoded.constScanLine(y)[i] - picture.constScanLine(y)[i]);
    // The truncated mean absolute difference per channel must stay under 2.
    EXPECT_LT(difference / (picture.width() * picture.height() * 3), 2);
}

// --- GIF --------------------------------------------------------------------

struct GifRead {
    bool read = false;
    std::string version;
    std::vector<Rgb> palette;
    std::vector<int> indexes;
    bool hasControl = false;
    // -2 is neither a palette index nor NO_TRANSPARENT_COLOR, so a check on transparent fails if
    // no control block set it.
    int transparent = -2;
    int width = 0, height = 0;
};

GifRead ReadGif(const std::string& bytes)
{
    struct Source {
        const std::string* bytes;
        std::size_t at = 0;
    } source{&bytes};
    GifRead read;
    // The version is taken from the first 6 bytes even when giflib cannot open the data.
    read.version = bytes.substr(0, 6);
    int error = 0;
    // giflib pulls data through this callback; it copies at most what is left, so at the end it
    // gives a short count instead of reading past the string.
    GifFileType* file = DGifOpen(&source, [](GifFileType* gif, GifByteType* to, int length) {
        auto* from = static_cast<Source*>(gif->UserData);
        const int count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(length), from->bytes->size() - from->at));
        std::copy_n(from->bytes->data() + from->at, count, to);
        from->at += static_cast<std::size_t>(count);
        return count;
    }, &error);
    if (file == nullptr)
        return read;
    // Only a file that decodes whole and holds exactly one image counts as read.
    if (DGifSlurp(file) == GIF_OK && file->ImageCount == 1) {
        read.read = true;
        read.width = file->SWidth;
        read.height = file->SHeight;
        // Only the global colour map is read, so the indexes are checked against it.
        const ColorMapObject* map = file->SColorMap;
        for (int i = 0; map != nullptr && i < map->ColorCount; ++i)
            read.palette.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
        const SavedImage& image = file->SavedImages[0];
        // The raster is taken as SWidth × SHeight indexes, one per screen pixel, row by row.
        read.indexes.assign(image.RasterBits, image.RasterBits + file->SWidth * file->SHeight);
        GraphicsControlBlock control;
        // The control block of image 0 holds the transparent index; without one, hasControl stays
        // false.
        if (DGifSavedExtensionToGCB(file, 0, &control) == GIF_OK) {
            read.hasControl = true;
            read.transparent = control.TransparentColor;
        }
    }
    DGifCloseFile(file, &error);
    return read;
}

Rgb At(const QImage& picture, int x, int y)
{
    // At reads bytes directly, so the picture must be RGB888 and (x, y) must lie inside it.
    const std::uint8_t* pixel = picture.constScanLine(y) + x * 3;
    return {pixel[0], pixel[1], pixel[2]};
}

TEST(GifWriter, FewColoursAreKeptExactly)
{
    const QImage picture = FewColours(29, 17);
    for (bool transparent : {false, true}) {
        std::string bytes;
        // Each index must look up the exact original colour, with or without transparency, and a
        // control block is written either way.
        ASSERT_TRUE(EncodeGif(picture, {transparent}, bytes));
        const GifRead gif = ReadGif(bytes);
        ASSERT_TRUE(gif.read);
        EXPECT_EQ(gif.version, "GIF89a");
        ASSERT_TRUE(gif.hasControl);
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 29; ++x)
                ASSERT_EQ(gif.palette[static_cast<std::size_t>(gif.indexes[static_cast<std::size_t>(y * 29 + x)])],
                          At(picture, x, y));
        // Row 16, column 0 is the bottom-left pixel, whose index is the one to be made
        // transparent.
        const int corner = gif.indexes[static_cast<std::size_t>(16 * 29)];
        EXPECT_EQ(gif.transparent, transparent ? corner : NO_TRANSPARENT_COLOR);
    }
}

TEST(GifWriter, ManyColoursAreDitheredAndTheWholeBackgroundIsTransparent)
{
    const QImage picture = ManyColours(120, 80);
    std::string bytes;
    ASSERT_TRUE(EncodeGif(picture, {true}, bytes));
    const GifRead gif = ReadGif(bytes);
    ASSERT_TRUE(gif.read);
    ASSERT_LE(gif.palette.size(), 256u);
    // The background colour must sit at the transparent index.
    ASSERT_GE(gif.transparent, 0);
    EXPECT_EQ(gif.palette[static_cast<std::size_t>(gif.transparent)], (Rgb{10, 200, 30}));
    long difference = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            const int index = gif.indexes[static_cast<std::size_t>(y * 120 + x)];
            const bool background = At(picture, x, y) == Rgb{10, 200, 30};
            // Dithering must never put a picture pixel on the transparent entry, and every
            // background pixel must use it, so the two tests agree for every pixel.
            ASSERT_EQ(index == gif.transparent, background) << x << "," << y;
            const Rgb shown = gif.palette[static_cast<std::size_t>(index)];
            const Rgb wanted = At(picture, x, y);
            difference += std::abs(shown.r - wanted.r) + std::abs(shown.g - wanted.g) + std::abs(shown.b - wanted.b);
        }
    // The dithered pixels must stay within a truncated mean of 8 per channel of the original.
    EXPECT_LT(difference / (120 * 80 * 3), 8);

    // Without transparency the same picture has none.
    ASSERT_TRUE(EncodeGif(picture, {false}, bytes));
    EXPECT_EQ(ReadGif(bytes).transparent, NO_TRANSPARENT_COLOR);
}

TEST(GifWriter, FloydSteinbergKeepsTheAverageOfAnArea)
{
    // A flat grey of 64 with only black and white to show it: the errors
    // carried on mix a quarter of white in; the nearest colour alone would
    // make it all black.
    QImage grey(40, 40, QImage::Format_RGB888);
    grey.fill(QColor(64, 64, 64));
    IndexedPicture indexed;
    // -1 keeps no entry aside. Index 0 is black and 1 is white, so the sum of indexes counts the
    // white pixels, and their share should be 64 / 255, about 0.251.
    DitherToPalette(grey, {{0, 0, 0}, {255, 255, 255}}, -1, indexed);
    long white = 0;
    for (std::uint8_t index : indexed.indexes)
        white += index;
    EXPECT_NEAR(static_cast<double>(white) / (40 * 40), 64.0 / 255, 0.01);

    // The kept entry goes to its own colour only and takes no error.
    grey.setPixel(0, 39, qRgb(255, 255, 255));
    grey.setPixel(20, 20, qRgb(255, 255, 255));
    // Entry 1, white, is kept: only the two pure white pixels, (0, 39) at the bottom left and (20,
    // 20), may use it, and the grey pixels go to black and {64, 0, 0} instead.
    DitherToPalette(grey, {{0, 0, 0}, {255, 255, 255}, {64, 0, 0}}, 1, indexed);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(indexed.indexes[static_cast<std::size_t>(y * 40 + x)] == 1, (x == 0 && y == 39) || (x == 20 && y == 20));
}

TEST(PaletteLookup, FindsTheNearestEntryAndTheLowestIndexAmongEquals)
{
    // Entries on even values, some repeated, so that colours halfway between
    // them tie; the skipped entry (a repeated one) is never given.
    std::mt19937 random(11);
    // The fixed seed of 11 gives the same palette on every run.
    std::uniform_int_distribution<int> even(0, 127);
    std::vector<Rgb> palette;
    while (palette.size() < 256) {
        const Rgb entry{static_cast<std::uint8_t>(2 * even(random)), static_cast<std::uint8_t>(2 * even(random)),
                        static_cast<std::uint8_t>(2 * even(random))};
        palette.push_back(entry);
        // Whenever the size reaches a multiple of 17, the entry is pushed again, so index 17
        // repeats index 16.
        if (palette.size() % 17 == 0)
            palette.push_back(entry);
    }
    palette.resize(256);
    // Lookups are checked with no entry skipped, with the repeated entry 17 skipped, and with the
    // first entry skipped.
    for (int skip : {-1, 17, 0}) {
        PaletteLookup lookup(palette, skip);
        // Starting at 0, 1 and 2 with odd steps, the samples mix odd and even values, and odd ones
        // lie halfway between even entries, which gives ties.
        for (int r = 0; r < 256; r += 3)
            for (int g = 1; g < 256; g += 5)
                for (int b = 2; b < 256; b += 3) {
                    int expected = -1;
                    int least = 0;
                    for (int i = 0; i < 256; ++i) {
                        const Rgb e = palette[static_cast<std::size_t>(i)];
                        const int distance = (r - e.r) * (r - e.r) + (g - e.g) * (g - e.g) + (b - e.b) * (b - e.b);
                        // Strict < keeps the first index among equal distances, and the skipped
                        // index never wins.
                        if (i != skip && (expected < 0 || distance < least)) {
                            expected = i;
                            least = distance;
                        }
                    }
                    ASSERT_EQ(static_cast<int>(lookup.Nearest(r, g, b)), expected) << r << "," << g << "," << b << " skip " << skip;
                }
    }
}

TEST(GifWriter, RefusesPicturesAGifCannotHold)
{
    std::string bytes;
    // A null picture and an empty indexed picture both give false.
    EXPECT_FALSE(EncodeGif(QImage(), {}, bytes));
    IndexedPicture empty;
    EXPECT_FALSE(EncodeGif(empty, bytes));
}

} // namespace
} // namespace glyvant::test
