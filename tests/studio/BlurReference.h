#pragma once

// The Gaussian blur written straight from its description, slow and plain,
// to check the program's fast one against: the kernel, then every row, then
// every column gathered into a buffer, each result a sum in double precision
// over the kernel in its order, truncated and clamped.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace glyvant::test {

struct ReferenceKernel {
    float weight[201] = {}; // offset j at [j + 100]
    int half = 100;
    float operator[](int j) const { return weight[j + 100]; }
};

inline ReferenceKernel ReferenceBuildKernel(double radius)
{
    ReferenceKernel k;
    for (int j = -100; j <= 100; ++j) {
        long double t = j / static_cast<long double>(radius);
        k.weight[j + 100] = static_cast<float>(std::exp(-t * t / 2));
    }
    double sum = 0;
    for (int j = -100; j <= 100; ++j)
        sum += k.weight[j + 100];
    for (int j = -100; j <= 100; ++j)
        k.weight[j + 100] = static_cast<float>(k.weight[j + 100] / sum);
    int s = 100;
    double tail = 0;
    const double delta = 1.0 / (2 * 255.0);
    while (tail < delta && s > 1) {
        tail = tail + 2.0 * k.weight[s + 100];
        s = s - 1;
    }
    k.half = s;
    sum = 0;
    for (int j = -s; j <= s; ++j)
        sum += k.weight[j + 100];
    for (int j = -s; j <= s; ++j)
        k.weight[j + 100] = static_cast<float>(k.weight[j + 100] / sum);
    return k;
}

// One line of n pixels, three bytes each.
inline void ReferenceBlurLine(std::vector<std::uint8_t>& line, int n, const ReferenceKernel& k)
{
    std::vector<std::uint8_t> out(line.size());
    for (int j = 0; j < n; ++j)
        for (int c = 0; c < 3; ++c) {
            double acc = 0;
            for (int m = -k.half; m <= k.half; ++m) {
                int i = j - m;
                if (i < 0)
                    i = 0;
                if (i > n - 1)
                    i = n - 1;
                acc += k[m] * static_cast<double>(line[static_cast<std::size_t>(i * 3 + c)]);
            }
            int value;
            if (acc < 0)
                value = 0;
            else if (acc > 255)
                value = 255;
            else
                value = static_cast<int>(std::trunc(acc));
            out[static_cast<std::size_t>(j * 3 + c)] = static_cast<std::uint8_t>(value);
        }
    line = out;
}

inline QImage ReferenceGBlur(QImage picture, double radius)
{
    const ReferenceKernel k = ReferenceBuildKernel(radius);
    const int w = picture.width();
    const int h = picture.height();
    std::vector<std::uint8_t> line;
    for (int y = 0; y < h; ++y) {
        line.assign(picture.constScanLine(y), picture.constScanLine(y) + w * 3);
        ReferenceBlurLine(line, w, k);
        std::copy(line.begin(), line.end(), picture.scanLine(y));
    }
    for (int x = 0; x < w; ++x) {
        line.assign(static_cast<std::size_t>(h) * 3, 0);
        for (int y = 0; y < h; ++y)
            for (int c = 0; c < 3; ++c)
                line[static_cast<std::size_t>(y * 3 + c)] = picture.constScanLine(y)[x * 3 + c];
        ReferenceBlurLine(line, h, k);
        for (int y = 0; y < h; ++y)
            for (int c = 0; c < 3; ++c)
                picture.scanLine(y)[x * 3 + c] = line[static_cast<std::size_t>(y * 3 + c)];
    }
    return picture;
}

} // namespace glyvant::test
