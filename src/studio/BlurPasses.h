#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glyvant {

struct BlurKernel;

// The kernel as the fast passes use it: the weights of offsets 0..S in
// double precision (the kernel is symmetric, so the pixels at -n and +n are
// added before they are weighted), and whether every sum of weighted bytes
// is exact in double precision, in which case the order of the sums changes
// no result.
struct FoldedKernel {
    std::vector<double> weights; // [0] the centre, [n] offsets -n and +n
    int halfSize = 0;
    bool exact = false;
};

FoldedKernel FoldKernel(const BlurKernel& kernel);

// One line of results: out[p] := trunc(w0 * centre[p] + sum over n of
// wn * (lower[n-1][p] + upper[n-1][p])), clamped to 0..255, for
// first <= p < count.
using SumTapsFunction = void (*)(const double* const* lower, const double* const* upper, const double* centre,
                                 const double* weights, int halfSize, std::size_t first, std::size_t count,
                                 std::uint8_t* out);

void SumTapsGeneric(const double* const* lower, const double* const* upper, const double* centre,
                    const double* weights, int halfSize, std::size_t first, std::size_t count, std::uint8_t* out);
// Built for AVX2 and FMA; call only where the processor has them.
void SumTapsAvx2(const double* const* lower, const double* const* upper, const double* centre,
                 const double* weights, int halfSize, std::size_t first, std::size_t count, std::uint8_t* out);

// The best of the two for this processor.
SumTapsFunction ChooseSumTaps();

} // namespace glyvant
