#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Scales a canvas with the screen: canvas units are pixels of the reference resolution, and the scale
// follows the screen's width, its height, or a blend of the two (in log space, so that a screen twice
// as wide and half as high keeps the scale 1 at a match of 0.5). ShortSide follows the screen's
// shorter side against the reference's shorter side, whichever way the screen is turned, so that a
// control keeps its size on the screen in landscape and portrait alike.
class CanvasScaler final : public ComponentOf<CanvasScaler> {
public:
    enum class Match { WidthOrHeight, ShortSide };

    Vector2 referenceResolution{1280, 800};
    Match match = Match::WidthOrHeight;
    float matchWidthOrHeight = 0.5f; // 0: follow the width, 1: follow the height

    // Screen pixels per canvas unit.
    float ScaleFactor(Vector2 screenSize) const;
};

} // namespace engine
