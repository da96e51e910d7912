#pragma once

#include "platform/Status.h"

#include <array>
#include <cstddef>
#include <cstdint>

class QImage;

namespace glyvant {

// A one-dimensional Gaussian: 201 single-precision weights for the offsets
// -100..100, of which -halfSize..halfSize take part.
struct BlurKernel {
    static constexpr int MaxHalfSize = 100;

    std::array<float, 2 * MaxHalfSize + 1> weights{};
    int halfSize = 1;

    float At(int offset) const { return weights[static_cast<std::size_t>(offset + MaxHalfSize)]; }
};

// The kernel of radius: every weight exp(-t²/2) with t = offset / radius,
// normalised to sum 1, then cut where the two discarded tails together
// reach granularity / (2 * maximum), and normalised again.
BlurKernel BuildBlurKernel(double radius, double maximum = 255, double granularity = 1);

// Convolves one line of count RGB pixels (3 bytes each, step bytes apart
// from one pixel to the next) with the kernel; pixels beyond either end
// repeat the end pixel. Sums in double precision in the kernel's order; a
// result is truncated and clamped to 0..255.
void BlurLine(std::uint8_t* pixels, std::size_t count, std::ptrdiff_t step, const BlurKernel& kernel);

inline constexpr const char* GBlurFormatMessage = "GBlur only works for 24-bit bitmaps";

// Blurs a 24-bit RGB picture (QImage::Format_RGB888) in place: every row,
// then every column, bytes in between. Any other format is refused with
// GBlurFormatMessage and the picture stays as it was. The result is the
// same byte for byte whatever the machine: where the sums are exact in
// double precision (every radius from about 0.2 up) they are taken in any
// order, folded, vectorised and spread over threads; otherwise the lines
// are summed one by one in the kernel's order.
Status GBlur(QImage& picture, double radius);

// The same on the one thread of the caller, lines summed in the kernel's
// order: for measurements and for checking the fast passes.
Status GBlurInOrder(QImage& picture, double radius);

} // namespace glyvant
