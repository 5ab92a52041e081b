/*
 * Turns the screen's pixel size and safe area into a LayoutFrame in canvas units and feeds it to a
 * stored list of rules. Place and Bleed wrap an element in such a rule, which ends in PlaceOn.
 * Refresh compares a new measurement with the stored frame and reruns the rules in the order they
 * were added.
 */
#include "kit/layout/AdaptiveLayout.h"

#include "engine/core/Object.h"
#include "engine/gfx/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace tintwell {

engine::Rect LayoutFrame::Handed(engine::Rect box) const {
    if (leftHanded)
        box.x = safe.x + safe.xMax() - box.xMax();
    return box;
}

engine::Rect LayoutFrame::Centred(engine::Vector2 size) const {
    const engine::Vector2 centre = safe.Center();
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

void AdaptiveLayout::AddRule(Rule rule) {
    if (!measured_) {
        frame_ = Measure();
        measured_ = true;
    }
    // The rule must run before the move below, which leaves `rule` unusable.
    rule(frame_);
    rules_.push_back(std::move(rule));
}

void AdaptiveLayout::Place(engine::RectTransform& rect, Box place) {
    // The element is captured by reference, so it must live as long as this rule can still run.
    AddRule([&rect, place = std::move(place)](const LayoutFrame& frame) { PlaceOn(rect, place(frame)); });
}

void AdaptiveLayout::Bleed(engine::RectTransform& rect) {
    AddRule([&rect](const LayoutFrame& frame) { PlaceOn(rect, {0, 0, frame.canvas.x, frame.canvas.y}); });
}

void AdaptiveLayout::PlaceOn(engine::RectTransform& rect, engine::Rect box) {
    const engine::Vector2 pivot = rect.Pivot();
    // With both anchors on the parent's bottom-left corner, the size delta is the real size and
    // the anchored position is the pivot's offset from that corner: x 100, width 80 and pivot 0.5
    // give 140.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({box.width, box.height});
    rect.SetAnchoredPosition({box.x + pivot.x * box.width, box.y + pivot.y * box.height});
}

float AdaptiveLayout::Scale(engine::Vector2 screen) {
    if (!scalerSought_) {
        // Set before the search, so that a search that finds no scaler isn't repeated on every
        // refresh.
        scalerSought_ = true;
        const engine::RectTransform* rect = engine::RectTransform::Find(&GetObject());
        const engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
        scaler_ = canvas ? canvas->GetObject().GetComponent<engine::CanvasScaler>() : nullptr;
    }
    const engine::CanvasScaler* scaler = scaler_.Get();
    return scaler && scaler->Enabled() ? scaler->ScaleFactor(screen) : 1.0f;
}

LayoutFrame AdaptiveLayout::Measure() {
    const engine::Screen& screen = engine::Screen::Of(GetScene());
    const engine::Vector2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    // The canvas is fitted to the screen during the frame's layout, after this runs: its scale comes from
    // its scaler and the screen as they are now.
    const float scale = Scale(size);
    const engine::Rect safe = screen.SafeArea();
    LayoutFrame frame;
    frame.canvas = size / scale;
    frame.safe = {safe.x / scale, safe.y / scale, safe.width / scale, safe.height / scale};
    frame.leftHanded = leftHanded && leftHanded();
    return frame;
}

void AdaptiveLayout::Reapply() {
    // Without a valid measurement Refresh skips its comparison, so the rules run even for an
    // unchanged frame.
    measured_ = false;
    Refresh();
}

void AdaptiveLayout::Refresh() {
    const LayoutFrame now = Measure();
    if (measured_ && now == frame_)
        return;
    frame_ = now;
    measured_ = true;
    for (const Rule& rule : rules_)
        rule(frame_);
}

} // namespace tintwell
