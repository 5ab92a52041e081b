/*
 * Once per frame, in the scene's Input phase, turns queued pointer samples into a list of touches
 * and raises finger, wheel and secondary-drag events. ProcessFrame ages the touches of the last
 * frame with StartFrame, feeds each sample to Down, Move or End, raises the merged moves still
 * pending and handles the mouse queue last. touches_ and tracking_ share their indices, so an
 * insertion or removal in one must be mirrored in the other. The enhanced-support switch silences
 * the finger events and empties ActiveTouches, while the tracking goes on underneath.
 */
#include "engine/input/TouchSystem.h"

#include "engine/core/Log.h"
#include "engine/gfx/Screen.h"

#include <algorithm>
#include <string>

namespace engine {

TouchSystem::TouchSystem(Scene& scene) : scene_(scene) {
    scene.AddFrameHook(FramePhase::Input, [this] { ProcessFrame(); });
}

const std::vector<Touch>& TouchSystem::ActiveTouches() const {
    static const std::vector<Touch> none;
    return enhancedTouchSupport.Enabled() ? touches_ : none;
}

void TouchSystem::ProcessFrame() {
    StartFrame();
    // Listeners may enqueue; what they add waits for the next frame.
    std::vector<RawPointerEvent> batch;
    batch.swap(queue_);
    const Screen& screen = Screen::Of(scene_);
    // A captured mouse or a script can report points far off the screen; nothing on it needs them.
    auto onScreen = [&](Vector2 p) {
        return Vector2{std::clamp(p.x, 0.0f, static_cast<float>(screen.Width())),
                       std::clamp(p.y, 0.0f, static_cast<float>(screen.Height()))};
    };
    for (RawPointerEvent event : batch) {
        event.position = onScreen(event.position);
        // Looked up anew for each sample, because a Down earlier in the batch can insert a touch
        // and shift the indices.
        std::optional<std::size_t> i = FindDown(event.pointerId);
        switch (event.kind) {
        case RawPointerEvent::Kind::Down:
            if (i)
                Log::Warning("touch: pointer " + std::to_string(event.pointerId) +
                             " went down twice without an up; the second down is ignored");
            else
                Down(event);
            break;
        case RawPointerEvent::Kind::Move:
            if (i)
                Move(*i, event.position);
            break;
        case RawPointerEvent::Kind::Up:
        case RawPointerEvent::Kind::Cancel:
            if (i)
                End(*i, event);
            break;
        }
    }
    for (std::size_t i = 0; i < touches_.size(); ++i)
        ReportMerged(i);
    std::vector<RawMouseEvent> mouse;
    mouse.swap(mouseQueue_);
    for (RawMouseEvent event : mouse) {
        event.position = onScreen(event.position);
        ProcessMouse(event);
    }
}

void TouchSystem::ProcessMouse(const RawMouseEvent& event) {
    switch (event.kind) {
    case RawMouseEvent::Kind::Wheel:
        if (event.wheelNotches != 0)
            onWheel.Invoke({event.position, event.wheelNotches});
        break;
    case RawMouseEvent::Kind::SecondaryDown:
        if (!secondaryAt_) {
            secondaryAt_ = event.position;
            onSecondaryDrag.Invoke({TouchPhase::Began, event.position, {}});
        }
        break;
    case RawMouseEvent::Kind::SecondaryMove:
        // Positions are compared after clamping: on a screen 800 wide, moves to x 810 and then 830
        // both become 800, and the second raises nothing.
        if (secondaryAt_ && !(event.position == *secondaryAt_)) {
            const Vector2 delta = event.position - *secondaryAt_;
            secondaryAt_ = event.position;
            onSecondaryDrag.Invoke({TouchPhase::Moved, event.position, delta});
        }
        break;
    case RawMouseEvent::Kind::SecondaryUp:
        if (secondaryAt_) {
            const Vector2 delta = event.position - *secondaryAt_;
            secondaryAt_.reset();
            onSecondaryDrag.Invoke({TouchPhase::Ended, event.position, delta});
        }
        break;
    }
}

void TouchSystem::StartFrame() {
    // Runs backwards, so that an erase shifts only entries already visited.
    for (std::size_t i = touches_.size(); i-- > 0;)
        if (touches_[i].IsEnded()) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            tracking_.erase(tracking_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& touch = touches_[i];
        Tracking& tracking = tracking_[i];
        // A touch that began and ended in the last frame gets its end phase now and is removed by
        // the next StartFrame; the others count as Stationary until a move or an up arrives.
        touch.phase = tracking.endNext.value_or(TouchPhase::Stationary);
        tracking.endNext.reset();
        touch.delta = {};
        tracking.lastFramePosition = touch.screenPosition;
    }
}

void TouchSystem::Down(const RawPointerEvent& event) {
    Touch touch;
    touch.touchId = nextTouchId_++;
    touch.fingerIndex = LowestFreeFinger();
    touch.phase = TouchPhase::Began;
    touch.screenPosition = touch.startScreenPosition = event.position;
    touch.startTime = scene_.GetTime().time;
    Tracking tracking;
    tracking.pointerId = event.pointerId;
    tracking.lastFramePosition = event.position;
    // upper_bound puts a new touch behind an ended one of the same finger: with finger 0 (ended)
    // and finger 1 listed, a new finger 0 goes in at index 1.
    auto at = std::upper_bound(touches_.begin(), touches_.end(), touch.fingerIndex,
                               [](int finger, const Touch& t) { return finger < t.fingerIndex; });
    auto index = static_cast<std::size_t>(at - touches_.begin());
    touches_.insert(at, touch);
    tracking_.insert(tracking_.begin() + static_cast<std::ptrdiff_t>(index), tracking);
    Raise(onFingerDown, index);
}

void TouchSystem::Move(std::size_t i, Vector2 position) {
    Touch& touch = touches_[i];
    if (position == touch.screenPosition)
        return;
    touch.screenPosition = position;
    // Measured from where the frame started, not from the last sample: x going 100, 110, 125
    // within one frame gives 25, not 15.
    touch.delta = position - tracking_[i].lastFramePosition;
    if (touch.phase != TouchPhase::Began)
        touch.phase = TouchPhase::Moved;
    if (mergeRedundantEvents)
        tracking_[i].moveToReport = true;
    else
        Raise(onFingerMove, i);
}

void TouchSystem::End(std::size_t i, const RawPointerEvent& event) {
    // A pending move goes out first, while screenPosition still holds the moved position; raised
    // later, it would follow the up and carry the up's position.
    ReportMerged(i);
    Touch& touch = touches_[i];
    Tracking& tracking = tracking_[i];
    touch.screenPosition = event.position;
    touch.delta = event.position - tracking.lastFramePosition;
    TouchPhase end = event.kind == RawPointerEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    if (touch.phase == TouchPhase::Began)
        tracking.endNext = end;
    else
        touch.phase = end;
    // Frees the finger index and the pointer id at once, though the touch stays listed, so a new
    // down in the same batch can take both.
    tracking.down = false;
    Raise(onFingerUp, i);
}

void TouchSystem::ReportMerged(std::size_t i) {
    if (!tracking_[i].moveToReport)
        return;
    tracking_[i].moveToReport = false;
    Raise(onFingerMove, i);
}

std::optional<std::size_t> TouchSystem::FindDown(std::int64_t pointerId) const {
    for (std::size_t i = 0; i < tracking_.size(); ++i)
        if (tracking_[i].down && tracking_[i].pointerId == pointerId)
            return i;
    return std::nullopt;
}

// Touches that are up but still listed do not hold their index. The loop ends, since n listed
// touches cannot occupy all of 0 to n.
int TouchSystem::LowestFreeFinger() const {
    for (int finger = 0;; ++finger) {
        bool taken = false;
        for (std::size_t i = 0; i < touches_.size() && !taken; ++i)
            taken = tracking_[i].down && touches_[i].fingerIndex == finger;
        if (!taken)
            return finger;
    }
}

void TouchSystem::Raise(const Event<const Finger&>& event, std::size_t i) const {
    if (enhancedTouchSupport.Enabled())
        event.Invoke(touches_[i].GetFinger());
}

} // namespace engine
