#include "studio/BlurPasses.h"

#include <immintrin.h>

namespace glyvant {

namespace {

constexpr std::size_t Block = 16; // results per turn: four vectors of four

__attribute__((target("avx2,fma"))) inline __m128i ToBytes(__m256d a, __m256d b, __m256d c, __m256d d)
{
    // Sums are never negative; truncation then saturation to 0..255.
    const __m128i ab = _mm_packus_epi32(_mm256_cvttpd_epi32(a), _mm256_cvttpd_epi32(b));
    const __m128i cd = _mm_packus_epi32(_mm256_cvttpd_epi32(c), _mm256_cvttpd_epi32(d));
    return _mm_packus_epi16(ab, cd);
}

} // namespace

__attribute__((target("avx2,fma"))) void SumTapsAvx2(const double* const* lower, const double* const* upper,
                                                      const double* centre, const double* weights, int halfSize,
                                                      std::size_t first, std::size_t count, std::uint8_t* out)
{
    std::size_t p = first;
    const __m256d w0 = _mm256_set1_pd(weights[0]);
    for (; p + Block <= count; p += Block) {
        __m256d a0 = _mm256_mul_pd(w0, _mm256_loadu_pd(centre + p));
        __m256d a1 = _mm256_mul_pd(w0, _mm256_loadu_pd(centre + p + 4));
        __m256d a2 = _mm256_mul_pd(w0, _mm256_loadu_pd(centre + p + 8));
        __m256d a3 = _mm256_mul_pd(w0, _mm256_loadu_pd(centre + p + 12));
        for (int n = 1; n <= halfSize; ++n) {
            const __m256d w = _mm256_set1_pd(weights[n]);
            const double* l = lower[n - 1] + p;
            const double* u = upper[n - 1] + p;
            a0 = _mm256_fmadd_pd(w, _mm256_add_pd(_mm256_loadu_pd(l), _mm256_loadu_pd(u)), a0);
            a1 = _mm256_fmadd_pd(w, _mm256_add_pd(_mm256_loadu_pd(l + 4), _mm256_loadu_pd(u + 4)), a1);
            a2 = _mm256_fmadd_pd(w, _mm256_add_pd(_mm256_loadu_pd(l + 8), _mm256_loadu_pd(u + 8)), a2);
            a3 = _mm256_fmadd_pd(w, _mm256_add_pd(_mm256_loadu_pd(l + 12), _mm256_loadu_pd(u + 12)), a3);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p), ToBytes(a0, a1, a2, a3));
    }
    if (p < count)
        SumTapsGeneric(lower, upper, centre, weights, halfSize, p, count, out);
}

} // namespace glyvant
