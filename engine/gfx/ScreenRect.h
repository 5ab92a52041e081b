#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace engine {

// Implemented by components that occupy a rectangle of the screen (UI rect transforms, sprite
// renderers), so that automation can find where to touch an object.
class IScreenRect {
public:
    virtual ~IScreenRect() = default;
    // Axis-aligned bounds in screen pixels (origin bottom-left), or none when not on screen.
    virtual std::optional<Rect> ScreenRect() const = 0;
};

} // namespace engine
