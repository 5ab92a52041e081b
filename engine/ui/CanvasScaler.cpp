/*
 * Works out how many screen pixels one canvas unit covers.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(Vector2 screenSize) const {
    // The divisions and logarithms below need positive sizes.
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    if (match == Match::ShortSide)
        return std::min(screenSize.x, screenSize.y) / std::min(referenceResolution.x, referenceResolution.y);
    // With a 1280 by 800 reference, a 2560 by 800 screen gives logs 1 and 0; a match of 0.5 yields
    // about 1.41.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

} // namespace engine
