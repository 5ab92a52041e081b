/*
 * Scales window input to output pixels, flips it to a bottom-left origin, and drops events that
 * would not make sense to a consumer. State is kept per source: a flag for each of the two buttons
 * and a map for the fingers, so a move or an up passes only after its down. Both conversions read
 * the sizes SetSizes stored last, so it has to run before input is translated after a resize.
 */
#include "engine/platform/PointerTranslator.h"

#include <algorithm>

namespace engine {

void PointerTranslator::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // Raising zero or negative sizes to 1 keeps the divisions in FromWindow defined.
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
}

Vector2 PointerTranslator::FromWindow(float x, float y) const {
    const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    // With an 800x600 window on 1600x1200 pixels, (100, 50) becomes (200, 1100).
    return {x * sx, static_cast<float>(pixelHeight_) - y * sy};
}

std::optional<RawPointerEvent> PointerTranslator::MouseButton(bool down, int button, float x, float y) {
    // Comparing with the stored state drops a repeated down and an up that had no down.
    if (button != LeftButton || down == mouseDown_)
        return std::nullopt;
    mouseDown_ = down;
    return RawPointerEvent{down ? RawPointerEvent::Kind::Down : RawPointerEvent::Kind::Up, 0,
                           FromWindow(x, y)};
}

std::optional<RawPointerEvent> PointerTranslator::MouseMotion(float x, float y) {
    if (!mouseDown_)
        return std::nullopt;
    return RawPointerEvent{RawPointerEvent::Kind::Move, 0, FromWindow(x, y)};
}

std::optional<RawMouseEvent> PointerTranslator::SecondaryButton(bool down, int button, float x, float y) {
    if (button != RightButton || down == secondaryDown_)
        return std::nullopt;
    secondaryDown_ = down;
    return RawMouseEvent{down ? RawMouseEvent::Kind::SecondaryDown : RawMouseEvent::Kind::SecondaryUp,
                         FromWindow(x, y)};
}

std::optional<RawMouseEvent> PointerTranslator::SecondaryMotion(float x, float y) {
    if (!secondaryDown_)
        return std::nullopt;
    return RawMouseEvent{RawMouseEvent::Kind::SecondaryMove, FromWindow(x, y)};
}

RawMouseEvent PointerTranslator::Wheel(float x, float y, float notches) const {
    return {RawMouseEvent::Kind::Wheel, FromWindow(x, y), notches};
}

std::optional<RawPointerEvent> PointerTranslator::Finger(RawPointerEvent::Kind kind, std::int64_t fingerId,
                                                         float x, float y) {
    // Fingers skip the window size because they come as fractions: y 0.25 on 1200 pixels gives
    // 900.
    const Vector2 position{x * static_cast<float>(pixelWidth_), (1 - y) * static_cast<float>(pixelHeight_)};
    auto it = fingers_.find(fingerId);
    if (kind == RawPointerEvent::Kind::Down) {
        if (it != fingers_.end())
            return std::nullopt;
        // The counter only goes up, so a finger that comes back gets a new pointer id.
        it = fingers_.emplace(fingerId, nextFingerPointer_++).first;
        return RawPointerEvent{kind, it->second, position};
    }
    if (it == fingers_.end())
        return std::nullopt;
    // Built before the erase, which makes `it` invalid.
    RawPointerEvent event{kind, it->second, position};
    if (kind == RawPointerEvent::Kind::Up || kind == RawPointerEvent::Kind::Cancel)
        fingers_.erase(it);
    return event;
}

} // namespace engine
