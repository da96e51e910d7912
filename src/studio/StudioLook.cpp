/*
 * Keeps a look within its controls' ranges. The gradient offset's bounds depend on the range, so
 * the range is clamped before the offset.
 */
#include "studio/StudioLook.h"

#include <algorithm>

namespace glyvant {

std::pair<int, int> GradientOffsetBounds(int range)
{
    // For range 75 the bounds are -(25 / 2) = -12 and max(2, 26 / 2) = 13; at range 100 they are 0
    // and 2.
    return {-((100 - range) / 2), std::max(2, (101 - range) / 2)};
}

StudioLook StudioLook::Clamped() const
{
    StudioLook look = *this;
    look.shadowOffsetX = std::clamp(shadowOffsetX, -MaxShadowOffset, MaxShadowOffset);
    look.shadowOffsetY = std::clamp(shadowOffsetY, -MaxShadowOffset, MaxShadowOffset);
    look.penSize = std::clamp(penSize, MinPenSize, MaxPenSize);
    look.blurRadius = std::clamp(blurRadius, MinBlurRadius, MaxBlurRadius);
    look.gradientRange = std::clamp(gradientRange, MinGradientRange, MaxGradientRange);
    const auto [low, high] = GradientOffsetBounds(look.gradientRange);
    look.gradientOffset = std::clamp(gradientOffset, low, high);
    look.textOffsetH = std::clamp(textOffsetH, 0, MaxTextOffset);
    look.textOffsetV = std::clamp(textOffsetV, 0, MaxTextOffset);
    return look;
}

} // namespace glyvant
