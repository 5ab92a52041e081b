#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class CanvasScaler;
class RectTransform;
} // namespace engine

namespace tintwell {

// The room a screen lays its controls out in, in canvas units from the canvas's bottom-left corner.
struct LayoutFrame {
    engine::Vector2 canvas; // the whole screen
    engine::Rect safe;      // the part of it clear of notches and rounded corners
    bool leftHanded = false;

    bool Portrait() const { return canvas.y > canvas.x; }
    // `box` mirrored across the middle of the safe area when the layout is left-handed.
    engine::Rect Handed(engine::Rect box) const;
    // A box of `size` centred in the safe area.
    engine::Rect Centred(engine::Vector2 size) const;
    bool operator==(const LayoutFrame&) const = default;
};

// Lays a screen out for the screen's shape. It sits on an element that covers its canvas (the screen's
// panel); its rules run at once when added and again whenever the frame changes: the screen turns or
// is resized, its safe area moves, or the handedness changes. A new control is placed with one call:
//
//     layout.Place(button, [](const LayoutFrame& f) {
//         return f.Handed({f.safe.xMax() - 100, f.safe.yMax() - 100, 80, 80});
//     });
//
// Nothing is laid out on a frame where nothing changed.
class AdaptiveLayout : public engine::ComponentOf<AdaptiveLayout> {
public:
    using Rule = std::function<void(const LayoutFrame&)>;
    using Box = std::function<engine::Rect(const LayoutFrame&)>;

    // Whether to mirror the layout for a left hand, asked at every refresh; none: never.
    std::function<bool()> leftHanded;

    void AddRule(Rule rule);
    // Keeps `rect`, a child of an element that covers the canvas, on the box `place` gives (canvas
    // units from the canvas's bottom-left), with its pivot where it was in the box.
    void Place(engine::RectTransform& rect, Box place);
    // Keeps `rect`, a child of an element that covers the canvas, over the whole screen.
    void Bleed(engine::RectTransform& rect);

    // Measures the frame and runs every rule when it changed.
    void Refresh();
    // Runs every rule again for the current frame: for a screen whose controls changed after its rules
    // were added.
    void Reapply();
    const LayoutFrame& Frame() const { return frame_; }

    // Puts `rect`, a child of an element that covers the canvas, on `box`.
    static void PlaceOn(engine::RectTransform& rect, engine::Rect box);

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    LayoutFrame Measure();
    // Screen pixels per canvas unit, from the canvas's scaler, found once.
    float Scale(engine::Vector2 screen);

    std::vector<Rule> rules_;
    engine::Handle<engine::CanvasScaler> scaler_;
    bool scalerSought_ = false;
    LayoutFrame frame_;
    bool measured_ = false;
};

} // namespace tintwell
