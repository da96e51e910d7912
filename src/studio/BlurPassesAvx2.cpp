/*
 * AVX2 and FMA version of the blur's line pass. Results are computed eight lanes at a time in
 * single precision, first in blocks of 32 and then of 8, and any remainder goes to SumTapsGeneric.
 * Each block of eight is checked against the kernel's margin. If any lane's truncation could
 * differ from the exact result, the whole block is recomputed in double precision by ExactBlock.
 * Unsigned packs saturate the results to 0..255.
 */
#include "studio/BlurPasses.h"

#include <immintrin.h>

namespace glyvant {

namespace {

// Eight floats fill one 256-bit register.
constexpr std::size_t Lanes = 8;

// Eight results from position at, in double precision: exact.
__attribute__((target("avx2,fma"))) __m256i ExactBlock(const float* at, std::ptrdiff_t stride, const double* weights,
                                                      int half)
{
    const __m256 centre = _mm256_loadu_ps(at);
    // The eight floats are split into two halves of four doubles each. Converting whole numbers up
    // to 255 to double loses nothing.
    __m256d low = _mm256_mul_pd(_mm256_set1_pd(weights[0]), _mm256_cvtps_pd(_mm256_castps256_ps128(centre)));
    __m256d high = _mm256_mul_pd(_mm256_set1_pd(weights[0]), _mm256_cvtps_pd(_mm256_extractf128_ps(centre, 1)));
    for (int n = 1; n <= half; ++n) {
        const __m256d w = _mm256_set1_pd(weights[n]);
        // The pair is added in single precision; two whole numbers up to 255 sum to at most 510,
        // which float holds exactly.
        const __m256 pair = _mm256_add_ps(_mm256_loadu_ps(at - n * stride), _mm256_loadu_ps(at + n * stride));
        low = _mm256_fmadd_pd(w, _mm256_cvtps_pd(_mm256_castps256_ps128(pair)), low);
        high = _mm256_fmadd_pd(w, _mm256_cvtps_pd(_mm256_extractf128_ps(pair, 1)), high);
    }
    // _mm256_set_m128i takes the high half first, so lanes 0..3 come from low and lanes 4..7 from
    // high.
    return _mm256_set_m128i(_mm256_cvttpd_epi32(high), _mm256_cvttpd_epi32(low));
}

// The truncated sums, or the exact ones where the margin straddles a whole
// number (sums are never negative, so -margin..0 truncates to 0 as well).
__attribute__((target("avx2,fma"))) inline __m256i Checked(__m256 sum, __m256 margin, const float* at,
                                                          std::ptrdiff_t stride, const FoldedKernel& kernel)
{
    // If sum - margin and sum + margin truncate to the same integer, every value within the margin
    // truncates alike, so the float result is certain. For example, 99.9999 with a margin of 0.001
    // gives 99 and 100, and the block is redone exactly.
    const __m256i low = _mm256_cvttps_epi32(_mm256_sub_ps(sum, margin));
    const __m256i high = _mm256_cvttps_epi32(_mm256_add_ps(sum, margin));
    // The byte mask is -1 only when all 32 bytes compare equal, that is, when all eight lanes
    // agree.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(low, high)) != -1)
        return ExactBlock(at, stride, kernel.weights.data(), kernel.halfSize);
    return low;
}

} // namespace

__attribute__((target("avx2,fma"))) void SumTapsAvx2(const float* top, std::ptrdiff_t stride,
                                                      const FoldedKernel& kernel, std::size_t first,
                                                      std::size_t count, std::uint8_t* out)
{
    const int half = kernel.halfSize;
    const float* weights = kernel.singleWeights.data();
    // Row k = S of the taps is the centre row; the rows at -n and +n are reached by multiples of
    // stride from it.
    const float* centre = top + half * stride;
    const __m256 w0 = _mm256_set1_ps(weights[0]);
    const __m256 margin = _mm256_set1_ps(kernel.margin);
    std::size_t p = first;
    // Four accumulators give four independent multiply-add chains per block of 32 results. Each
    // uses the same weights and is checked separately.
    for (; p + 4 * Lanes <= count; p += 4 * Lanes) {
        const float* at = centre + p;
        __m256 a0 = _mm256_mul_ps(w0, _mm256_loadu_ps(at));
        __m256 a1 = _mm256_mul_ps(w0, _mm256_loadu_ps(at + 8));
        __m256 a2 = _mm256_mul_ps(w0, _mm256_loadu_ps(at + 16));
        __m256 a3 = _mm256_mul_ps(w0, _mm256_loadu_ps(at + 24));
        for (int n = 1; n <= half; ++n) {
            const __m256 w = _mm256_set1_ps(weights[n]);
            const float* l = at - n * stride;
            const float* u = at + n * stride;
            a0 = _mm256_fmadd_ps(w, _mm256_add_ps(_mm256_loadu_ps(l), _mm256_loadu_ps(u)), a0);
            a1 = _mm256_fmadd_ps(w, _mm256_add_ps(_mm256_loadu_ps(l + 8), _mm256_loadu_ps(u + 8)), a1);
            a2 = _mm256_fmadd_ps(w, _mm256_add_ps(_mm256_loadu_ps(l + 16), _mm256_loadu_ps(u + 16)), a2);
            a3 = _mm256_fmadd_ps(w, _mm256_add_ps(_mm256_loadu_ps(l + 24), _mm256_loadu_ps(u + 24)), a3);
        }
        const __m256i r0 = Checked(a0, margin, at, stride, kernel);
        const __m256i r1 = Checked(a1, margin, at + 8, stride, kernel);
        const __m256i r2 = Checked(a2, margin, at + 16, stride, kernel);
        const __m256i r3 = Checked(a3, margin, at + 24, stride, kernel);
        // Saturated to 0..255; the packs work within 128-bit halves, the
        // permutation puts the four groups of four back in order.
        const __m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(r0, r1), _mm256_packus_epi32(r2, r3));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + p),
                            _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
    }
    // Blocks of eight handle what the 32-wide loop left, as long as eight full lanes remain.
    for (; p + Lanes <= count; p += Lanes) {
        const float* at = centre + p;
        __m256 a = _mm256_mul_ps(w0, _mm256_loadu_ps(at));
        for (int n = 1; n <= half; ++n)
            a = _mm256_fmadd_ps(_mm256_set1_ps(weights[n]),
                                _mm256_add_ps(_mm256_loadu_ps(at - n * stride), _mm256_loadu_ps(at + n * stride)), a);
        const __m256i r = Checked(a, margin, at, stride, kernel);
        // Eight 32-bit results pack to eight words and then to eight bytes. _mm_storel_epi64
        // writes only those eight bytes at out + p.
        const __m128i words = _mm_packus_epi32(_mm256_castsi256_si128(r), _mm256_extracti128_si256(r, 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + p), _mm_packus_epi16(words, words));
    }
    // Fewer than eight results remain; the generic pass starts at p and writes only up to count.
    if (p < count)
        SumTapsGeneric(top, stride, kernel, p, count, out);
}

} // namespace glyvant
