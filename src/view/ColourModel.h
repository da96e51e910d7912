#pragma once

#include "platform/SettingsStore.h"

#include <random>

namespace glyvant {

// Hue 0..360, saturation and value 0..255, as real numbers.
struct Hsv {
    double h = 0;
    double s = 0;
    double v = 0;
};

// Hue 0..360, lightness and saturation 0..255, as real numbers.
struct Hls {
    double h = 0;
    double l = 0;
    double s = 0;
};

// Rounds to the nearest whole number, halves to even.
int RoundEven(double value);

Hsv RgbToHsv(Rgb colour);
// The real conversion of the edit boxes, scroll bars and typed texts; each
// channel rounded. Hue 360 counts as 0.
Rgb HsvToRgb(double hue, double saturation, double value);
// The integer conversion of the ramps and the wheel (truncating division).
Rgb HsvToRgbInt(int hue, int saturation, int value);

Hls RgbToHls(Rgb colour);
// The usual HLS formula with lightness and saturation as fractions of 255.
Rgb HlsToRgb(double hue, double lightness, double saturation);

// The brightness bar: the truncated mean of the channels, and the colour
// after the bar moved to position.
int BrightnessOf(Rgb colour);
Rgb WithBrightness(Rgb colour, int position);

Rgb Inverted(Rgb colour);
// Each channel 0..254.
Rgb RandomColour(std::mt19937& generator);

} // namespace glyvant
