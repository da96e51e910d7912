#pragma once

#include "platform/SettingsStore.h"

#include <utility>

namespace glyvant {

// The six colours of a studio picture. Text and background are the font
// view's; the shadows and the gradient are the studio's own.
struct StudioColours {
    Rgb text{0, 0, 0};
    Rgb background{255, 255, 255};
    Rgb shadow1{128, 128, 128};
    Rgb shadow2{192, 192, 192};
    Rgb gradient1{255, 0, 0};
    Rgb gradient2{255, 255, 0};
    bool operator==(const StudioColours&) const = default;
};

// Every setting of the studio that shapes the picture, with the values the
// page starts with. Clamped() keeps each within its control's range.
struct StudioLook {
    static constexpr int MaxShadowOffset = 1000;
    static constexpr int MinPenSize = 1, MaxPenSize = 40;
    static constexpr int MinBlurRadius = 1, MaxBlurRadius = 40;
    static constexpr int MinGradientRange = 1, MaxGradientRange = 100;
    static constexpr int MaxTextOffset = 200;

    StudioColours colours;
    // Shadow 1 lies at (-X, +Y) from the text, shadow 2 at (+X, -Y).
    int shadowOffsetX = -1;
    int shadowOffsetY = 1;
    bool shadow1 = true;
    bool shadow2 = false;
    bool fullShadow = false;
    bool blur = false;
    bool blurText = false;
    bool blurShadow = true;
    int blurRadius = 3;
    bool gradient = false;
    bool horizontal = false;
    bool gradientBackground = false; // the "Background" box: lines, not text pixels
    int gradientRange = 75;          // percent
    int gradientOffset = 2;          // percent, within GradientOffsetBounds(gradientRange)
    bool outline = false;
    bool outlineShadow = true;
    int penSize = 3;
    bool antialiased = false;
    bool flipVertical = false;
    bool flipHorizontal = false;
    // Where the text lies on a background picture, 0..200 each way.
    int textOffsetH = 0;
    int textOffsetV = 0;

    bool operator==(const StudioLook&) const = default;

    StudioLook Clamped() const;
};

// The offset slider's bounds for a gradient range: -((100 - range) div 2)
// and max(2, (101 - range) div 2).
std::pair<int, int> GradientOffsetBounds(int range);

} // namespace glyvant
