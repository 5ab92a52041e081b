#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/Raycaster.h"
#include "engine/input/TouchSystem.h"

#include <vector>

namespace engine {

// Dispatches pointer events for every touch, once a frame in FramePhase::Events. Each touch is
// raycast against all raycasters; the front-most hit is the object the pointer is over. Down goes to
// the nearest handler from that object up its ancestors; up goes to the object that took the down;
// click follows when the up happens over the same handler and the press did not become a drag.
// Enter and exit follow the front-most object and its ancestors (entering a child enters its
// parents); when a touch lifts, the pointer exits everything it was over. A press that moves
// `dragThreshold` pixels starts a drag on the nearest drag handler from the pressed object up; from
// then on the press can no longer click, and a drag handler other than the pressed object takes over
// (the pressed object gets its up at once), so a scroll never presses the button under it.
class EventSystem : public SceneSystem {
public:
    EventSystem(Scene& scene, TouchSystem& touchSystem);

    // Raycasters stay registered until unregistered; registering twice has no effect.
    void RegisterRaycaster(IRaycaster* raycaster);
    void UnregisterRaycaster(IRaycaster* raycaster);

    // Every hit on an active object under the screen point, front first: lower raycaster priority first
    // (the UI before the 2-D colliders), then higher sorting layer, sorting order and depth. Hits that
    // tie keep the order in which their raycaster reported them. `module` is the raycaster's priority.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // The object a press at the screen point goes to: from the front-most hit up its ancestors, the
    // nearest with a down handler, else the nearest with a click handler; none when nothing takes it.
    Object* PressTargetAt(Vector2 screenPosition) const;

    float dragThreshold = 5; // screen pixels

private:
    struct Pointer {
        int touchId = 0;
        PointerEventData data;
        Handle<Object> enter;                // the front-most object under the pointer
        std::vector<Handle<Object>> hovered; // it and the ancestors it entered, deepest first
        Handle<Object> press;
        Handle<Object> dragTarget;
        bool seen = false;     // its touch is in this frame's list
        bool released = false; // its touch ended this frame
    };

    void ProcessFrame();
    void Press(Pointer& pointer, Object* over);
    void Release(Pointer& pointer, Object* over, bool canceled);
    void Drag(Pointer& pointer);
    void EnterAndExit(Pointer& pointer, Object* target);

    TouchSystem& touchSystem_;
    std::vector<IRaycaster*> raycasters_;
    std::vector<Pointer> pointers_;
};

} // namespace engine
