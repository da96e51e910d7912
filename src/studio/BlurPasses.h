#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glyvant {

struct BlurKernel;

// The kernel as the fast passes use it: the weights of offsets 0..S (the
// kernel is symmetric, so the pixels at -n and +n are added before they are
// weighted), and whether every sum of weighted bytes is exact in double
// precision, in which case the order of the sums changes no result.
//
// The vector passes sum in single precision first: the weights are single
// precision already and pixel pairs (at most 510) are exact, so each result
// is off by at most the roundings of its S + 1 steps, `margin`. Where the
// sum lies within margin of a whole number the truncation could differ, and
// those results are summed again in double precision.
struct FoldedKernel {
    std::vector<double> weights; // [0] the centre, [n] offsets -n and +n
    std::vector<float> singleWeights; // the same values
    int halfSize = 0;
    bool exact = false;
    float margin = 0;
};

FoldedKernel FoldKernel(const BlurKernel& kernel);

// One line of results from lines of pixel values (whole numbers 0..255 as
// floats): tap k = 0..2S of result p is top[k * stride + p], the centre at
// k = S. out[p] := trunc(w0 * centre + sum over n of wn * (tap S-n + tap
// S+n)) in exact arithmetic, clamped to 0..255, for first <= p < count.
using SumTapsFunction = void (*)(const float* top, std::ptrdiff_t stride, const FoldedKernel& kernel,
                                 std::size_t first, std::size_t count, std::uint8_t* out);

// In double precision, one result at a time.
void SumTapsGeneric(const float* top, std::ptrdiff_t stride, const FoldedKernel& kernel, std::size_t first,
                    std::size_t count, std::uint8_t* out);
// Built for AVX2 and FMA; call only where the processor has them.
void SumTapsAvx2(const float* top, std::ptrdiff_t stride, const FoldedKernel& kernel, std::size_t first,
                 std::size_t count, std::uint8_t* out);
// Built for AVX-512 (F and BW); call only where the processor has them.
void SumTapsAvx512(const float* top, std::ptrdiff_t stride, const FoldedKernel& kernel, std::size_t first,
                   std::size_t count, std::uint8_t* out);

// The best of them for this processor.
SumTapsFunction ChooseSumTaps();

} // namespace glyvant
