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
    }
    return folded;
}

void SumTapsGeneric(const double* const* lower, const double* const* upper, const double* centre,
                    const double* weights, int halfSize, std::size_t first, std::size_t count, std::uint8_t* out)
{
    for (std::size_t p = first; p < count; ++p) {
        double sum = weights[0] * centre[p];
        for (int n = 1; n <= halfSize; ++n)
            sum += weights[n] * (lower[n - 1][p] + upper[n - 1][p]);
        out[p] = sum >= 255 ? std::uint8_t{255} : static_cast<std::uint8_t>(sum);
    }
}

SumTapsFunction ChooseSumTaps()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return SumTapsAvx2;
    return SumTapsGeneric;
}

} // namespace glyvant
