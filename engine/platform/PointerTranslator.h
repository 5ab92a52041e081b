#pragma once

#include "engine/input/PointerEvents.h"

#include <cstdint>
#include <map>
#include <optional>

namespace engine {

// Turns a window's mouse and finger input into pointer samples in output pixels from the bottom-left.
// The left mouse button is pointer 0 and the mouse moves only while that button is held; the right
// button's drags and the wheel become mouse events; other buttons are ignored. Fingers get pointer
// ids from 1 up, one per finger for as long as it is down.
class PointerTranslator {
public:
    // Mouse positions come in window points, fingers normalised 0..1 over the window; both top-left.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    std::optional<RawPointerEvent> MouseButton(bool down, int button, float x, float y);
    std::optional<RawPointerEvent> MouseMotion(float x, float y);
    std::optional<RawMouseEvent> SecondaryButton(bool down, int button, float x, float y);
    std::optional<RawMouseEvent> SecondaryMotion(float x, float y);
    // `notches` as the window system gives them (positive away from the user), at the pointer.
    RawMouseEvent Wheel(float x, float y, float notches) const;
    std::optional<RawPointerEvent> Finger(RawPointerEvent::Kind kind, std::int64_t fingerId, float x,
                                          float y);

    static constexpr int LeftButton = 1;
    static constexpr int RightButton = 3;

private:
    Vector2 FromWindow(float x, float y) const;

    int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
    bool mouseDown_ = false;
    bool secondaryDown_ = false;
    std::map<std::int64_t, std::int64_t> fingers_;
    std::int64_t nextFingerPointer_ = 1;
};

} // namespace engine
