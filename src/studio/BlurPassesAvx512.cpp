/*
 * Computes blurred bytes with AVX-512. For each position in a run it adds the centre value times
 * the first weight to each symmetric pair of values n strides before and after times weight n,
 * sixteen float lanes at a time. Each float sum is checked against the kernel's margin. Where
 * truncating sum minus margin and sum plus margin would give different whole numbers, the sixteen
 * results are recomputed in double precision by ExactBlock. Results saturate to bytes, and
 * positions left over after the sixteen-wide blocks go to SumTapsGeneric.
 */
#include "studio/BlurPasses.h"

// GCC 12 takes the intrinsics' deliberately undefined pass-through values
// for uninitialised ones.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>

namespace glyvant {

namespace {

// Floats in one 512-bit register; the main loop takes four registers, 64 positions, per pass.
constexpr std::size_t Lanes = 16;

// Sixteen results from position at, in double precision: exact.
__attribute__((target("avx512f,avx512bw"))) __m512i ExactBlock(const float* at, std::ptrdiff_t stride,
                                                               const double* weights, int half)
{
    const __m512 centre = _mm512_loadu_ps(at);
    const __m512d w0 = _mm512_set1_pd(weights[0]);
    // The sixteen floats are widened in two halves of eight, lanes 0-7 into low and 8-15 into
    // high, because a 512-bit register holds only eight doubles.
    __m512d low = _mm512_mul_pd(w0, _mm512_cvtps_pd(_mm512_castps512_ps256(centre)));
    __m512d high = _mm512_mul_pd(w0, _mm512_cvtps_pd(_mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(centre), 1))));
    for (int n = 1; n <= half; ++n) {
        const __m512d w = _mm512_set1_pd(weights[n]);
        // Both offsets n and -n take weights[n], so the two values are added first and multiplied
        // once.
        const __m512 pair = _mm512_add_ps(_mm512_loadu_ps(at - n * stride), _mm512_loadu_ps(at + n * stride));
        low = _mm512_fmadd_pd(w, _mm512_cvtps_pd(_mm512_castps512_ps256(pair)), low);
        high = _mm512_fmadd_pd(w, _mm512_cvtps_pd(_mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(pair), 1))),
                               high);
    }
    // cvttpd truncates each double toward zero; the eight results from high go into the upper 256
    // bits.
    return _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvttpd_epi32(low)), _mm512_cvttpd_epi32(high), 1);
}

// The truncated sums, or the exact ones where the margin straddles a whole
// number (sums are never negative, so -margin..0 truncates to 0 as well).
__attribute__((target("avx512f,avx512bw"))) inline __m128i Checked(__m512 sum, __m512 margin, const float* at,
                                                                   std::ptrdiff_t stride, const FoldedKernel& kernel)
{
    // With sum 99.9996 and margin 0.001, sum - margin truncates to 99 and sum + margin to 100, so
    // the block is recomputed; with sum 99.5 both give 99 and the float result stands.
    __m512i low = _mm512_cvttps_epi32(_mm512_sub_ps(sum, margin));
    const __m512i high = _mm512_cvttps_epi32(_mm512_add_ps(sum, margin));
    // One differing lane is enough to redo all sixteen, since ExactBlock works a whole block.
    if (_mm512_cmpneq_epi32_mask(low, high) != 0)
        low = ExactBlock(at, stride, kernel.weights.data(), kernel.halfSize);
    return _mm512_cvtusepi32_epi8(low); // saturated to 0..255
}

} // namespace

__attribute__((target("avx512f,avx512bw"))) void SumTapsAvx512(const float* top, std::ptrdiff_t stride,
                                                               const FoldedKernel& kernel, std::size_t first,
                                                               std::size_t count, std::uint8_t* out)
{
    const int half = kernel.halfSize;
    const float* weights = kernel.singleWeights.data();
    // top is the first of 2 * half + 1 lines stride floats apart; centre is the middle one, whose
    // positions are the results written to out.
    const float* centre = top + half * stride;
    const __m512 w0 = _mm512_set1_ps(weights[0]);
    const __m512 margin = _mm512_set1_ps(kernel.margin);
    std::size_t p = first;
    // count is an end index and p starts at first. With first 0 and count 100, this loop covers
    // 0..63, the sixteen-wide loop 64..95, and 96..99 go to SumTapsGeneric. The four separate
    // accumulators keep each fused multiply-add from waiting on the one before.
    for (; p + 4 * Lanes <= count; p += 4 * Lanes) {
        const float* at = centre + p;
        __m512 a0 = _mm512_mul_ps(w0, _mm512_loadu_ps(at));
        __m512 a1 = _mm512_mul_ps(w0, _mm512_loadu_ps(at + 16));
        __m512 a2 = _mm512_mul_ps(w0, _mm512_loadu_ps(at + 32));
        __m512 a3 = _mm512_mul_ps(w0, _mm512_loadu_ps(at + 48));
        for (int n = 1; n <= half; ++n) {
            const __m512 w = _mm512_set1_ps(weights[n]);
            const float* l = at - n * stride;
            const float* u = at + n * stride;
            a0 = _mm512_fmadd_ps(w, _mm512_add_ps(_mm512_loadu_ps(l), _mm512_loadu_ps(u)), a0);
            a1 = _mm512_fmadd_ps(w, _mm512_add_ps(_mm512_loadu_ps(l + 16), _mm512_loadu_ps(u + 16)), a1);
            a2 = _mm512_fmadd_ps(w, _mm512_add_ps(_mm512_loadu_ps(l + 32), _mm512_loadu_ps(u + 32)), a2);
            a3 = _mm512_fmadd_ps(w, _mm512_add_ps(_mm512_loadu_ps(l + 48), _mm512_loadu_ps(u + 48)), a3);
        }
        // Each group of sixteen is checked on its own, with at moved by the same offset so that an
        // exact recompute reads the same positions.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p), Checked(a0, margin, at, stride, kernel));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p + 16), Checked(a1, margin, at + 16, stride, kernel));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p + 32), Checked(a2, margin, at + 32, stride, kernel));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p + 48), Checked(a3, margin, at + 48, stride, kernel));
    }
    for (; p + Lanes <= count; p += Lanes) {
        const float* at = centre + p;
        __m512 a = _mm512_mul_ps(w0, _mm512_loadu_ps(at));
        for (int n = 1; n <= half; ++n)
            a = _mm512_fmadd_ps(_mm512_set1_ps(weights[n]),
                                _mm512_add_ps(_mm512_loadu_ps(at - n * stride), _mm512_loadu_ps(at + n * stride)), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p), Checked(a, margin, at, stride, kernel));
    }
    // SumTapsGeneric is given p as its first position and count as the end.
    if (p < count)
        SumTapsGeneric(top, stride, kernel, p, count, out);
}

} // namespace glyvant
