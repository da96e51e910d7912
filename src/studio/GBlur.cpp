/*
 * Blurs a 24-bit RGB picture in place with a Gaussian kernel, rows first and then columns, with
 * the column pass reading the row pass's bytes. GBlur checks the format and radius, builds and
 * folds the kernel, and then chooses a path. When the folded kernel is exact it runs the float
 * passes BlurRowsFast and BlurColumnsFast through one sum function chosen per process. Otherwise
 * BlurInOrder sums each line in the kernel's order with BlurLine. The fast passes pad each line
 * with its end pixel repeated S times, S being halfSize, matching the clamping in BlurLine.
 */
#include "studio/GBlur.h"

#include "studio/BlurPasses.h"
#include "studio/ParallelRanges.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace glyvant {

namespace {

constexpr int Channels = 3;
constexpr long Ahead = 8; // rows read ahead in the column pass

bool IsRgb24(const QImage& picture)
{
    return !picture.isNull() && picture.format() == QImage::Format_RGB888;
}

Status CheckRadius(double radius)
{
    // Written as !(radius > 0) so that a NaN radius is refused along with zero and negatives.
    if (!(radius > 0))
        return Status::Error("The blur radius must be above 0");
    return Status::Ok();
}

// Rows then columns, each line on its own in the kernel's order; lines are
// spread over threads when parallel.
void BlurInOrder(QImage& picture, const BlurKernel& kernel, bool parallel)
{
    const std::size_t width = static_cast<std::size_t>(picture.width());
    const std::size_t height = static_cast<std::size_t>(picture.height());
    const std::ptrdiff_t stride = picture.bytesPerLine();
    std::uint8_t* base = picture.bits();
    // When not parallel, the minimum is larger than either the number of rows or of columns.
    const std::size_t minimum = parallel ? 16 : height + width + 1;
    ParallelRanges(height, minimum, [&](std::size_t first, std::size_t end) {
        for (std::size_t y = first; y < end; ++y)
            BlurLine(base + static_cast<std::ptrdiff_t>(y) * stride, width, Channels, kernel);
    });
    ParallelRanges(width, minimum, [&](std::size_t first, std::size_t end) {
        // Each column is gathered into a buffer, blurred and put back.
        std::vector<std::uint8_t> column(height * Channels);
        for (std::size_t x = first; x < end; ++x) {
            // top is the column's first pixel; pixel y of the column lies y * stride bytes below
            // it.
            std::uint8_t* top = base + static_cast<std::ptrdiff_t>(x * Channels);
            for (std::size_t y = 0; y < height; ++y)
                std::copy_n(top + static_cast<std::ptrdiff_t>(y) * stride, Channels, column.data() + y * Channels);
            BlurLine(column.data(), height, Channels, kernel);
            for (std::size_t y = 0; y < height; ++y)
                std::copy_n(column.data() + y * Channels, Channels, top + static_cast<std::ptrdiff_t>(y) * stride);
        }
    });
}

// Every row: the row as floats with its end pixels repeated S times on
// either side, then the folded sums.
void BlurRowsFast(QImage& picture, const FoldedKernel& kernel, SumTapsFunction sumTaps)
{
    const std::size_t width = static_cast<std::size_t>(picture.width());
    const std::size_t height = static_cast<std::size_t>(picture.height());
    const std::ptrdiff_t stride = picture.bytesPerLine();
    std::uint8_t* base = picture.bits();
    const std::size_t half = static_cast<std::size_t>(kernel.halfSize);
    const std::size_t values = width * Channels;
    ParallelRanges(height, 32, [&](std::size_t first, std::size_t end) {
        // Holds half pixels of padding on each side: for width 4 and half 2 that is 24 floats, the
        // first 6 copies of pixel 0 and the last 6 copies of pixel 3.
        std::vector<float> line(values + 2 * half * Channels);
        float* centre = line.data() + half * Channels;
        for (std::size_t y = first; y < end; ++y) {
            std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * stride;
            for (std::size_t i = 0; i < values; ++i)
                centre[i] = row[i];
            const float* last = centre + values - Channels;
            float* after = centre + values;
            for (std::size_t n = 0; n < half; ++n)
                for (std::size_t c = 0; c < Channels; ++c) {
                    line[n * Channels + c] = centre[c];
                    after[n * Channels + c] = last[c];
                }
            // The taps are Channels floats apart, so tap n of a value is the same channel n pixels
            // away. line.data() is the first of the 2S + 1 positions, and the results overwrite
            // the row, which is already copied to floats.
            sumTaps(line.data(), Channels, kernel, 0, values, row);
        }
    });
}

// Every column, in strips of 64 to 256 bytes side by side: a ring of
// the 2S + 1 rows a result needs, as floats, each row converted once and
// kept twice over so that any 2S + 1 consecutive rows lie in order. A row
// is written only after every row that reads it was converted.
void BlurColumnsFast(QImage& picture, const FoldedKernel& kernel, SumTapsFunction sumTaps)
{
    const std::size_t values = static_cast<std::size_t>(picture.width()) * Channels;
    const long height = picture.height();
    const std::ptrdiff_t stride = picture.bytesPerLine();
    std::uint8_t* base = picture.bits();
    const long half = kernel.halfSize;
    // The 2S + 1 padded rows that one output row needs.
    const std::size_t ringRows = static_cast<std::size_t>(2 * half + 1);
    // Strips a multiple of 64 values wide, the ring (twice 2S + 1 rows of
    // floats) within about 32 KiB where it can, to stay in the first-level
    // cache.
    const std::size_t stripWidth = std::clamp<std::size_t>(32768 / (2 * ringRows * sizeof(float)) / 64 * 64, 64, 256);
    // Rounded up; the last strip may be narrower, which count below handles.
    const std::size_t strips = (values + stripWidth - 1) / stripWidth;
    ParallelRanges(strips, 2, [&](std::size_t first, std::size_t end) {
        // Rows start on cache lines, so no load of a vector straddles two.
        std::vector<float> storage(2 * ringRows * stripWidth + 16);
        void* aligned = storage.data();
        std::size_t space = storage.size() * sizeof(float);
        // The 16 extra floats, 64 bytes, leave room for std::align to move the start to a 64-byte
        // boundary. Since stripWidth is a multiple of 64 floats, every ring row after it starts on
        // such a boundary too.
        float* ring = static_cast<float*>(std::align(64, 2 * ringRows * stripWidth * sizeof(float), aligned, space));
        for (std::size_t strip = first; strip < end; ++strip) {
            const std::size_t left = strip * stripWidth;
            const std::size_t count = std::min(stripWidth, values - left);
            // Padded row r is the picture's row r - S, clamped.
            const auto convert = [&](long padded) {
                // Clamping repeats the first row for padded rows 0..S-1 and the last row beyond
                // the picture's end, as BlurLine does at the ends.
                const long row = std::clamp(padded - half, 0L, height - 1);
                const std::uint8_t* from = base + row * stride + static_cast<std::ptrdiff_t>(left);
                // Rows a strip apart defeat the processor's own prefetching.
                const std::uint8_t* ahead = from + std::min(Ahead, height - 1 - row) * stride;
                // One prefetch per 64 bytes of the strip, Ahead rows below, clamped to the last
                // row so it stays inside the picture.
                for (std::size_t i = 0; i < count; i += 64)
                    __builtin_prefetch(ahead + i);
                // Padded row r goes to slot r % ringRows and to its copy ringRows slots further
                // on. For ringRows 5, padded row 7 fills slots 2 and 7, so the five rows 3..7 are
                // read from slots 3 to 7 without wrapping.
                float* to = ring + static_cast<std::size_t>(padded) % ringRows * stripWidth;
                float* again = to + ringRows * stripWidth;
                for (std::size_t i = 0; i < count; ++i)
                    to[i] = again[i] = from[i];
            };
            // Before the first output the ring holds padded rows 0..2S - 1; each step then adds
            // row y + 2S, completing rows y..y + 2S.
            for (long padded = 0; padded < 2 * half; ++padded)
                convert(padded);
            for (long y = 0; y < height; ++y) {
                // The row converted here is picture row min(y + S, height - 1), never above y,
                // while only rows above y have been written. Every row is therefore read before
                // its blurred bytes replace it.
                convert(y + 2 * half);
                const float* top = ring + static_cast<std::size_t>(y) % ringRows * stripWidth;
                // Ring rows are stripWidth floats apart, so that is the stride; results go
                // straight into picture row y at the strip's left edge.
                sumTaps(top, static_cast<std::ptrdiff_t>(stripWidth), kernel, 0, count,
                        base + y * stride + static_cast<std::ptrdiff_t>(left));
            }
        }
    });
}

} // namespace

BlurKernel BuildBlurKernel(double radius, double maximum, double granularity)
{
    BlurKernel kernel;
    constexpr int Max = BlurKernel::MaxHalfSize;
    auto& weight = kernel.weights;
    // Maps the offsets -100..100 to the indexes 0..200.
    const auto at = [](int offset) { return static_cast<std::size_t>(offset + Max); };
    for (int j = -Max; j <= Max; ++j) {
        // t and the exponential are taken in long double; each weight is then rounded to float.
        const long double t = static_cast<long double>(j) / static_cast<long double>(radius);
        weight[at(j)] = static_cast<float>(std::exp(-t * t / 2));
    }
    double sum = 0;
    for (int j = -Max; j <= Max; ++j)
        sum += weight[at(j)];
    for (int j = -Max; j <= Max; ++j)
        weight[at(j)] = static_cast<float>(weight[at(j)] / sum);

    int half = Max;
    double tail = 0;
    // With the defaults, delta is 1 / 510, about 0.00196.
    const double delta = granularity / (2 * maximum);
    // The weight at half is added before half drops, so the loop ends once the discarded tails
    // reach delta or half is 1, its least value. For radius 100 the normalised edge weight is
    // about 0.0035, so the first pass adds about 0.0071 and half stays 99.
    while (tail < delta && half > 1) {
        tail += 2.0 * weight[at(half)];
        --half;
    }
    kernel.halfSize = half;

    sum = 0;
    // Renormalised over -half..half only; BlurLine reads only those offsets.
    for (int j = -half; j <= half; ++j)
        sum += weight[at(j)];
    for (int j = -half; j <= half; ++j)
        weight[at(j)] = static_cast<float>(weight[at(j)] / sum);
    return kernel;
}

void BlurLine(std::uint8_t* pixels, std::size_t count, std::ptrdiff_t step, const BlurKernel& kernel)
{
    if (count == 0)
        return;
    const long last = static_cast<long>(count) - 1;
    // Results go to a separate buffer, three bytes per pixel, so every sum reads original pixels;
    // they are copied back step bytes apart afterwards.
    std::vector<std::uint8_t> out(count * Channels);
    for (long j = 0; j <= last; ++j) {
        for (int channel = 0; channel < Channels; ++channel) {
            double sum = 0;
            for (int n = -kernel.halfSize; n <= kernel.halfSize; ++n) {
                // The source is j - n, with positions past either end clamped to the end pixel.
                const long source = std::clamp(j - n, 0L, last);
                sum += static_cast<double>(kernel.At(n)) * pixels[source * step + channel];
            }
            std::uint8_t value = 0;
            // A sum above 255 gives 255, one from 0 to 255 gives its truncation, and anything
            // else, negative or NaN, gives 0.
            if (sum > 255)
                value = 255;
            else if (sum >= 0)
                value = static_cast<std::uint8_t>(sum);
            out[static_cast<std::size_t>(j) * Channels + static_cast<std::size_t>(channel)] = value;
        }
    }
    for (long j = 0; j <= last; ++j)
        std::copy_n(out.data() + j * Channels, Channels, pixels + j * step);
}

Status GBlur(QImage& picture, double radius)
{
    // The format is checked before the radius, so a wrong format gives GBlurFormatMessage even
    // when the radius is also bad.
    if (!IsRgb24(picture))
        return Status::Error(GBlurFormatMessage);
    if (Status valid = CheckRadius(radius); !valid)
        return valid;
    const BlurKernel kernel = BuildBlurKernel(radius);
    const FoldedKernel folded = FoldKernel(kernel);
    // A kernel not marked exact takes the in-order sums with parallel set; each line is
    // independent, so the bytes match GBlurInOrder.
    if (!folded.exact) {
        BlurInOrder(picture, kernel, true);
        return Status::Ok();
    }
    // As a function-local static, it is initialised once, on the first exact call, even with
    // several threads; later calls reuse that choice.
    static const SumTapsFunction sumTaps = ChooseSumTaps();
    BlurRowsFast(picture, folded, sumTaps);
    BlurColumnsFast(picture, folded, sumTaps);
    return Status::Ok();
}

Status GBlurInOrder(QImage& picture, double radius)
{
    if (!IsRgb24(picture))
        return Status::Error(GBlurFormatMessage);
    if (Status valid = CheckRadius(radius); !valid)
        return valid;
    BlurInOrder(picture, BuildBlurKernel(radius), false);
    return Status::Ok();
}

} // namespace glyvant
