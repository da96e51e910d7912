#include "studio/BlurPasses.h"

#include "studio/GBlur.h"

#include <cmath>

namespace glyvant {

namespace {

// The power of two of the lowest set bit of a nonzero finite value.
int LowestBitExponent(double value)
{
    int exponent = 0;
    double mantissa = std::frexp(value, &exponent); // value = mantissa * 2^exponent, 0.5 <= |mantissa| < 1
    // A double holds 53 bits: scaled by 2^53 the mantissa is a whole number.
    auto bits = static_cast<std::uint64_t>(std::ldexp(std::fabs(mantissa), 53));
    int lowest = exponent - 53;
    while (bits != 0 && (bits & 1u) == 0) {
        bits >>= 1;
        ++lowest;
    }
    return lowest;
}

} // namespace

FoldedKernel FoldKernel(const BlurKernel& kernel)
{
    FoldedKernel folded;
    folded.halfSize = kernel.halfSize;
    folded.weights.resize(static_cast<std::size_t>(kernel.halfSize) + 1);
    double total = 0;
    int finest = 0; // every weighted byte is a whole multiple of 2^finest
    bool finite = true;
    for (int n = 0; n <= kernel.halfSize; ++n) {
        const double weight = kernel.At(n);
        folded.weights[static_cast<std::size_t>(n)] = weight;
        finite = finite && std::isfinite(weight) && weight >= 0;
        if (weight > 0)
            finest = std::min(finest, LowestBitExponent(weight));
        total += n == 0 ? weight : 2 * weight;
    }
    // Every partial sum is a multiple of 2^finest below 255 * total, so it
    // is exact in double precision when that takes at most 53 bits.
    if (finite && total <= 2.0) {
        const int top = 9; // 255 * total < 2^9
        folded.exact = top - finest <= 53;
        // Each single-precision step rounds by at most half a unit in the
        // last place of a value below 2^top; two more cover the rounding
        // of the sum plus or minus the margin itself.
        const double halfUnit = std::ldexp(1.0, top - 25);
        folded.margin = static_cast<float>((kernel.halfSize + 3) * halfUnit);
    }
    folded.singleWeights.assign(folded.weights.begin(), folded.weights.end());
    return folded;
}

void SumTapsGeneric(const float* top, std::ptrdiff_t stride, const FoldedKernel& kernel, std::size_t first,
                    std::size_t count, std::uint8_t* out)
{
    const int half = kernel.halfSize;
    const double* weights = kernel.weights.data();
    const float* centre = top + half * stride;
    for (std::size_t p = first; p < count; ++p) {
        const float* at = centre + p;
        double sum = weights[0] * *at;
        for (int n = 1; n <= half; ++n)
            sum += weights[n] * (static_cast<double>(at[-n * stride]) + at[n * stride]);
        out[p] = sum >= 255 ? std::uint8_t{255} : static_cast<std::uint8_t>(sum);
    }
}

SumTapsFunction ChooseSumTaps()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        return SumTapsAvx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return SumTapsAvx2;
    return SumTapsGeneric;
}

} // namespace glyvant
