#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/input/EnhancedTouchSupport.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Turns raw pointer samples into touches, once a frame in FramePhase::Input. A touch stays in the list
// from its down to the frame in which it ends; a touch that goes down and up within one frame shows
// as Began in that frame and Ended in the next, so that every touch is seen beginning. The mouse,
// pointer 0 on desktop, is an ordinary finger: alone on the screen it is finger 0.
class TouchSystem : public SceneSystem {
public:
    explicit TouchSystem(Scene& scene);

    // Called by the platform's event pump and by the automation runner; takes effect at the next
    // Input phase. Moves and ups of a pointer that is not down (a hovering mouse) are ignored.
    void Enqueue(RawPointerEvent event) { queue_.push_back(event); }
    // The mouse's wheel and secondary button, raised in the same Input phase after the touches.
    // A secondary move or up without its down is ignored, as is a second down.
    void Enqueue(RawMouseEvent event) { mouseQueue_.push_back(event); }

    // The current touches ordered by finger index (a finger that lifted and went down again within
    // one frame shows twice, the ended touch first). Empty while enhanced touch support is off.
    const std::vector<Touch>& ActiveTouches() const;
    // The same list whatever the switch says; the event system reads it.
    const std::vector<Touch>& Touches() const { return touches_; }

    EnhancedTouchSupport enhancedTouchSupport;
    // While true, the moves of one finger within a frame reach onFingerMove once, at the last position.
    bool mergeRedundantEvents = true;

    // Raised during the Input phase while enhanced touch support is on, in the order things happened.
    Event<const Finger&> onFingerDown;
    Event<const Finger&> onFingerMove;
    Event<const Finger&> onFingerUp; // also for a cancelled touch
    // Raised during the Input phase whatever enhanced touch support says: they are not touches.
    Event<const WheelTurn&> onWheel;
    Event<const SecondaryDrag&> onSecondaryDrag;

private:
    struct Tracking {
        std::int64_t pointerId = 0;
        bool down = true;                  // false once the pointer is up, while the touch is still listed
        std::optional<TouchPhase> endNext; // the end of a touch that began and ended in one frame
        bool moveToReport = false;         // a merged move not yet raised
        Vector2 lastFramePosition;
    };

    void ProcessFrame();
    void ProcessMouse(const RawMouseEvent& event);
    void StartFrame();
    void Down(const RawPointerEvent& event);
    void Move(std::size_t i, Vector2 position);
    void End(std::size_t i, const RawPointerEvent& event);
    void ReportMerged(std::size_t i);
    std::optional<std::size_t> FindDown(std::int64_t pointerId) const;
    int LowestFreeFinger() const;
    void Raise(const Event<const Finger&>& event, std::size_t i) const;

    Scene& scene_;
    std::vector<RawPointerEvent> queue_;
    std::vector<RawMouseEvent> mouseQueue_;
    std::optional<Vector2> secondaryAt_; // where the secondary button's drag is, while it is held
    // Kept index for index: touches_[i] is tracked by tracking_[i].
    std::vector<Touch> touches_;
    std::vector<Tracking> tracking_;
    int nextTouchId_ = 1;
};

} // namespace engine
