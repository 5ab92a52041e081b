#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Object;

// A pointer sample from the platform (SDL finger or mouse) or from an automation script, in screen
// pixels with the origin at the bottom-left and y up. The touch system turns these into touches.
struct RawPointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    std::int64_t pointerId = 0; // the mouse is pointer 0
    Vector2 position;
};

// The mouse's wheel and its secondary (right) button, from the platform or a script, in the same
// screen pixels. Neither is a touch: they press nothing and paint nothing, they move the view.
struct RawMouseEvent {
    enum class Kind { Wheel, SecondaryDown, SecondaryMove, SecondaryUp };
    Kind kind = Kind::Wheel;
    Vector2 position;
    float wheelNotches = 0; // Wheel: turned away from the user is positive
};

// What a pointer handler receives.
struct PointerEventData {
    int pointerId = 0; // the touch's finger index
    Vector2 position;  // screen pixels, bottom-left origin
    Vector2 pressPosition;
    Vector2 delta;
    Object* pointerEnter = nullptr; // object the pointer is over
    Object* pointerPress = nullptr; // object that received the press, if any
    bool dragging = false;
    bool eligibleForClick = false;
    // Set by a handler to keep the event from the handlers of the objects behind it.
    bool used = false;
};

// Handler interfaces, implemented by components; the event system calls the first component on the
// hit object or its nearest ancestor that implements the interface.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace engine
