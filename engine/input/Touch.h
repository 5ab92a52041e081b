#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen. Indices are reused: a new finger takes the lowest index no finger holds.
struct Finger {
    int index = 0;
    Vector2 screenPosition; // pixels, bottom-left origin
};

// One finger's contact, from down to up, as seen in the current frame.
struct Touch {
    int touchId = 0; // unique for the run
    int fingerIndex = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 screenPosition;
    Vector2 startScreenPosition;
    Vector2 delta; // movement since the previous frame (since the down, in the frame it began)
    double startTime = 0;

    Finger GetFinger() const { return {fingerIndex, screenPosition}; }
    bool IsEnded() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// A turn of the mouse wheel where the pointer is.
struct WheelTurn {
    Vector2 screenPosition;
    float notches = 0; // away from the user is positive
};

// A drag with the mouse's secondary button: Began at the press, Moved, Ended at the release.
struct SecondaryDrag {
    TouchPhase phase = TouchPhase::Began;
    Vector2 screenPosition;
    Vector2 delta; // since the previous report of this drag
};

} // namespace engine
