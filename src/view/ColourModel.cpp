/*
 * Converts 8-bit RGB colours to and from hue with saturation and value, or with lightness, on a
 * 0..255 scale. A real-number form rounds each channel halves to even and an integer form
 * truncates. It also moves a colour along a brightness bar by its mean channel. HueOf serves both
 * RGB-to-hue conversions and is reached only when the channels differ, and Channel clamps every
 * result channel to 0..255.
 */
#include "view/ColourModel.h"

#include <algorithm>
#include <cmath>

namespace glyvant {

namespace {

std::uint8_t Channel(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Hue from the channels as both models share it.
double HueOf(double r, double g, double b, double max, double min)
{
    // Callers pass max above min, so span is never zero. For (255,128,0) red is largest and the
    // hue is 128*60/255, about 30.1. A negative result, as when red is largest and blue exceeds
    // green, wraps by adding 360.
    const double span = max - min;
    double hue;
    if (r == max)
        hue = (g - b) * 60 / span;
    else if (g == max)
        hue = (b - r) * 60 / span + 120;
    else
        hue = (r - g) * 60 / span + 240;
    return hue < 0 ? hue + 360 : hue;
}

} // namespace

int RoundEven(double value)
{
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode: halves to even
}

Hsv RgbToHsv(Rgb colour)
{
    const double r = colour.r, g = colour.g, b = colour.b;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    Hsv hsv;
    hsv.v = max;
    // (255,128,0) gives value 255, saturation 255 and hue about 30.1, while a grey gets saturation
    // 0 and therefore hue 0.
    hsv.s = max == 0 ? 0 : (max - min) / max * 255;
    hsv.h = hsv.s == 0 ? 0 : HueOf(r, g, b, max, min);
    return hsv;
}

Rgb HsvToRgb(double hue, double saturation, double value)
{
    const double s = saturation / 255;
    const double v = value;
    if (s == 0) {
        // A grey takes the value truncated, not rounded.
        const std::uint8_t grey = Channel(static_cast<int>(v));
        return {grey, grey, grey};
    }
    if (hue >= 360)
        hue = 0;
    const double h = hue / 60;
    // Hue is below 360 here, so the sector runs 0..5 and f is the position within it. Hue 30,
    // saturation 255, value 255 gives sector 0, f 0.5, p 0 and t 127.5, which rounds to 128 for
    // (255,128,0).
    const int sector = static_cast<int>(h);
    const double f = h - sector;
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    double r, g, b;
    switch (sector) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
    return {Channel(RoundEven(r)), Channel(RoundEven(g)), Channel(RoundEven(b))};
}

Rgb HsvToRgbInt(int hue, int saturation, int value)
{
    if (saturation == 0) {
        const std::uint8_t grey = Channel(value);
        return {grey, grey, grey};
    }
    if (hue >= 360)
        hue = 0;
    const int s = saturation, v = value, r60 = hue % 60;
    const int p = v - s * v / 255;
    // 15300 is 255 * 60. The same hue 30 gives q and t of 255 - 127 = 128, because 127.5 is
    // truncated, so this form also yields (255,128,0).
    const int q = v - s * v * r60 / 15300;
    const int t = v - s * v * (60 - r60) / 15300;
    switch (hue / 60) {
    case 0: return {Channel(v), Channel(t), Channel(p)};
    case 1: return {Channel(q), Channel(v), Channel(p)};
    case 2: return {Channel(p), Channel(v), Channel(t)};
    case 3: return {Channel(p), Channel(q), Channel(v)};
    case 4: return {Channel(t), Channel(p), Channel(v)};
    default: return {Channel(v), Channel(p), Channel(q)};
    }
}

Hls RgbToHls(Rgb colour)
{
    const double r = colour.r, g = colour.g, b = colour.b;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    Hls hls;
    hls.l = (max + min) / 2;
    // A grey keeps hue and saturation 0.
    if (max == min)
        return hls;
    hls.s = hls.l > 128 ? (max - min) * 255 / (512 - (max + min)) : (max - min) * 255 / (max + min);
    hls.h = HueOf(r, g, b, max, min);
    return hls;
}

Rgb HlsToRgb(double hue, double lightness, double saturation)
{
    const double l = lightness / 255;
    const double s = saturation / 255;
    if (s == 0) {
        const std::uint8_t grey = Channel(RoundEven(l * 255));
        return {grey, grey, grey};
    }
    // Hue 0, lightness 127.5 and saturation 255 give l 0.5, q 1 and p 0. Red reads t 1/3 and gets
    // 255, green reads t 0 and gets 0, and blue's t -1/3 wraps to 2/3 and gets 0.
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    const auto channel = [&](double t) {
        if (t < 0)
            t += 1;
        if (t > 1)
            t -= 1;
        double c;
        if (t < 1.0 / 6)
            c = p + (q - p) * 6 * t;
        else if (t < 0.5)
            c = q;
        else if (t < 2.0 / 3)
            c = p + (q - p) * (2.0 / 3 - t) * 6;
        else
            c = p;
        return Channel(RoundEven(c * 255));
    };
    const double h = hue / 360;
    return {channel(h + 1.0 / 3), channel(h), channel(h - 1.0 / 3)};
}

int BrightnessOf(Rgb colour)
{
    // (255,128,0) gives 383 / 3 = 127.
    return (colour.r + colour.g + colour.b) / 3;
}

Rgb WithBrightness(Rgb colour, int position)
{
    if (position <= 0)
        return {0, 0, 0};
    if (position >= 255)
        return {255, 255, 255};
    int channels[3] = {colour.r, colour.g, colour.b};
    const int mean = BrightnessOf(colour);
    // Three times the gap is shared among the channels that can still move. Moving (255,128,0) to
    // 200 starts from mean 127 with two channels below 255; each rises by 73 * 3 / 2 = 109, giving
    // (255,237,109) with mean 200.
    if (mean < position) {
        const int n = static_cast<int>(std::count_if(channels, channels + 3, [](int c) { return c < 255; }));
        if (n > 0)
            for (int& c : channels)
                if (c < 255)
                    c = std::min(255, c + (position - mean) * 3 / n);
    } else if (mean > position) {
        const int n = static_cast<int>(std::count_if(channels, channels + 3, [](int c) { return c > 0; }));
        if (n > 0)
            for (int& c : channels)
                if (c > 0)
                    c = std::max(0, c - (mean - position) * 3 / n);
    }
    return {Channel(channels[0]), Channel(channels[1]), Channel(channels[2])};
}

Rgb Inverted(Rgb colour)
{
    return {static_cast<std::uint8_t>(255 - colour.r), static_cast<std::uint8_t>(255 - colour.g),
            static_cast<std::uint8_t>(255 - colour.b)};
}

Rgb RandomColour(std::mt19937& generator)
{
    // The draws run in the order red, green, blue, so one generator state always gives the same
    // colour.
    std::uniform_int_distribution<int> channel(0, 254);
    const int r = channel(generator);
    const int g = channel(generator);
    const int b = channel(generator);
    return {Channel(r), Channel(g), Channel(b)};
}

} // namespace glyvant
