// The Gaussian blur against a plain reference written from its description:
// the kernel bit for bit, and every result byte for byte.
#include "studio/GBlur.h"

#include "studio/BlurPasses.h"

#include "BlurReference.h"
#include "StudioPictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace glyvant::test {
namespace {

::testing::AssertionResult SameBytes(const QImage& expected, const QImage& actual)
{
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width() * 3; ++x)
            if (expected.constScanLine(y)[x] != actual.constScanLine(y)[x])
                return ::testing::AssertionFailure()
                       << "byte " << x << " of row " << y << ": expected " << int(expected.constScanLine(y)[x])
                       << ", got " << int(actual.constScanLine(y)[x]);
    return ::testing::AssertionSuccess();
}

TEST(BlurKernel, HalfSizesAndCentreWeights)
{
    const struct {
        double radius;
        int half;
    } rows[] = {{1, 2}, {2, 5}, {3, 8}, {5, 14}, {10, 30}, {20, 61}, {40, 97}};
    for (const auto& row : rows)
        EXPECT_EQ(BuildBlurKernel(row.radius).halfSize, row.half) << row.radius;
    EXPECT_NEAR(BuildBlurKernel(1).At(0), 0.4026, 5e-5);
    EXPECT_NEAR(BuildBlurKernel(3).At(0), 0.1336, 5e-5);
}

TEST(BlurKernel, EqualsTheReferenceBitForBit)
{
    for (double radius : {0.1, 0.5, 1.0, 2.0, 3.0, 7.0, 10.0, 25.0, 40.0, 1e6, 1e300}) {
        const BlurKernel kernel = BuildBlurKernel(radius);
        const ReferenceKernel reference = ReferenceBuildKernel(radius);
        ASSERT_EQ(kernel.halfSize, reference.half) << radius;
        for (int j = -100; j <= 100; ++j)
            ASSERT_EQ(kernel.At(j), reference[j]) << radius << " at " << j;
    }
}

TEST(GBlur, EqualsTheReferenceForEverySizeAndRadius)
{
    struct Size {
        int width, height;
    };
    // One pixel, one row, one column, odd sizes, narrower than any kernel,
    // and wide enough for several column strips and threads.
    const Size sizes[] = {{1, 1}, {37, 1}, {1, 41}, {5, 3}, {61, 47}, {301, 67}};
    for (const Size size : sizes)
        for (int radius = 1; radius <= 40; ++radius) {
            if (size.width * size.height > 10000 && radius % 13 != 1)
                continue; // the large one at a few radii only: the reference is slow
            const QImage original = MixedPicture(size.width, size.height, static_cast<unsigned>(radius));
            QImage fast = original;
            ASSERT_TRUE(GBlur(fast, radius));
            ASSERT_TRUE(SameBytes(ReferenceGBlur(original, radius), fast))
                << size.width << "x" << size.height << " radius " << radius;
        }
}

TEST(GBlur, HugeAndTinyRadiiEqualTheReference)
{
    // 1e6 and 1e300 spread the weights evenly over 199 and 201 offsets;
    // 0.1 leaves sums that are not exact in double precision, which must be
    // taken in the kernel's order.
    for (double radius : {1e6, 1e300, 0.1, 0.3}) {
        const QImage original = MixedPicture(83, 29, 7);
        QImage fast = original;
        ASSERT_TRUE(GBlur(fast, radius));
        EXPECT_TRUE(SameBytes(ReferenceGBlur(original, radius), fast)) << radius;
        QImage inOrder = original;
        ASSERT_TRUE(GBlurInOrder(inOrder, radius));
        EXPECT_TRUE(SameBytes(fast, inOrder)) << radius;
    }
}

// The passes this processor can run (GBlur uses only the best of them).
std::vector<SumTapsFunction> MachinePasses()
{
    std::vector<SumTapsFunction> passes = {SumTapsGeneric};
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        passes.push_back(SumTapsAvx2);
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        passes.push_back(SumTapsAvx512);
    return passes;
}

const char* PassName(SumTapsFunction pass)
{
    return pass == SumTapsAvx512 ? " (AVX-512)" : pass == SumTapsAvx2 ? " (AVX2)" : " (generic)";
}

// Each pass of the machine on one row, its end pixels repeated as the row
// pass does, against the reference.
void ExpectPassesEqualTheReference(const QImage& picture, double radius)
{
    const int width = picture.width();
    const FoldedKernel kernel = FoldKernel(BuildBlurKernel(radius));
    ASSERT_TRUE(kernel.exact) << radius;
    const int half = kernel.halfSize;
    std::vector<float> padded;
    for (int i = -half; i < width + half; ++i)
        for (int c = 0; c < 3; ++c)
            padded.push_back(picture.constScanLine(0)[std::clamp(i, 0, width - 1) * 3 + c]);
    std::vector<std::uint8_t> expected(picture.constScanLine(0), picture.constScanLine(0) + width * 3);
    ReferenceBlurLine(expected, width, ReferenceBuildKernel(radius));
    for (SumTapsFunction pass : MachinePasses()) {
        std::vector<std::uint8_t> out(expected.size());
        pass(padded.data(), 3, kernel, 0, out.size(), out.data());
        EXPECT_EQ(out, expected) << "radius " << radius << PassName(pass);
    }
}

TEST(GBlur, BothPassesOfTheMachineEqualTheReference)
{
    const QImage picture = MixedPicture(157, 1, 3);
    for (double radius : {1.0, 2.0, 3.0, 10.0, 33.0, 40.0, 1e6})
        ExpectPassesEqualTheReference(picture, radius);
}

TEST(GBlur, SumsNextToAWholeNumberAreTakenExactly)
{
    // Flat rows put every single-precision sum within its rounding of a
    // whole number (weights summing to just under or just over 1), where
    // the vector passes must redo the sums exactly; a ramp crosses whole
    // numbers everywhere.
    for (int value : {1, 2, 3, 77, 128, 200, 254, 255})
        for (double radius : {1.0, 2.0, 3.0, 4.0, 7.0, 10.0, 17.0, 40.0})
            ExpectPassesEqualTheReference(FilledPicture(211, 1, static_cast<std::uint8_t>(value), 0, 255), radius);
    QImage ramp(256, 1, QImage::Format_RGB888);
    for (int x = 0; x < 256; ++x)
        ramp.setPixel(x, 0, qRgb(x, 255 - x, x / 2));
    for (double radius : {1.0, 2.0, 5.0, 10.0, 40.0})
        ExpectPassesEqualTheReference(ramp, radius);
}

TEST(GBlur, UniformPicturesLoseAtMostTheTruncation)
{
    // Radius 2: the weights sum to just under 1, so 255 becomes 254 after
    // the rows and 253 after the columns.
    QImage white = FilledPicture(20, 9, 255, 255, 255);
    ASSERT_TRUE(GBlur(white, 2));
    EXPECT_EQ(white.pixelColor(10, 4), QColor(253, 253, 253));
    EXPECT_EQ(white.pixelColor(0, 0), QColor(253, 253, 253));
    // Radius 3 sums to just over 1: values stay.
    QImage grey = FilledPicture(20, 9, 100, 0, 255);
    ASSERT_TRUE(GBlur(grey, 3));
    EXPECT_EQ(grey.pixelColor(7, 3), QColor(100, 0, 255));
}

TEST(GBlur, RefusesPicturesThatAreNot24Bit)
{
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8}) {
        QImage picture(4, 4, format);
        picture.fill(0);
        const QImage before = picture;
        const Status status = GBlur(picture, 3);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.message(), "GBlur only works for 24-bit bitmaps");
        EXPECT_EQ(picture, before);
    }
    QImage none;
    EXPECT_FALSE(GBlur(none, 3));
}

} // namespace
} // namespace glyvant::test
