#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Touch.h"
#include "painting/ViewZoom.h"

#include <optional>

namespace engine {
class Button;
}

namespace tintwell {

class PaintController;

// Zoom and pan on the open page: two fingers pinch (centred between them) and move together, the
// mouse wheel zooms about the pointer, a drag with the right button pans. It keeps the view
// (ViewZoom); the page framer places the camera from it. One finger paints at every zoom; a second
// finger that lands within secondFingerSeconds of the first takes the first one's stroke back and
// pinches, one that lands later is ignored and the stroke goes on. After a pinch nothing paints until
// every finger has lifted. A new page, or none, starts at 1×.
class ZoomController : public engine::ComponentOf<ZoomController> {
public:
    engine::Handle<PaintController> paintController;
    // Shown only while zoomed in; the composition root binds its tap to ZoomToFit.
    engine::Handle<engine::Button> zoomFitButton;
    float secondFingerSeconds = 0.15f;
    float wheelNotchScale = 1.25f; // magnification per notch of the wheel

    const ViewZoom& View() const { return view; }
    // The page framer, every frame the page shows: where `drawing` sits at 1×.
    void Frame(const engine::Object* drawing, const PageFraming& framing);
    void ZoomToFit() { view.Reset(); }
    // The page point at the view's centre in page pixels from the page's top-left corner, the line
    // drawing's pixels; none without an open, framed page.
    std::optional<engine::Vector2> CentreInPagePixels() const;
    bool IsPinching() const { return pinch.has_value(); }

protected:
    void Start() override;
    void Update() override;

private:
    struct Pinch {
        int fingerA = 0, fingerB = 0;
        engine::Vector2 world; // the page point that stays between the fingers
        float distance = 1;
        float scale = 1;
    };

    void OnFingerDown(const engine::Finger& finger);
    void OnFingerMove(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);
    void OnWheel(const engine::WheelTurn& turn);
    void OnSecondaryDrag(const engine::SecondaryDrag& drag);
    // The view follows the open page: another page, or none, goes back to 1×.
    void FollowPage();
    bool CanZoom() const;
    bool IsOverUi(engine::Vector2 screenPosition) const;
    const engine::Touch* DownTouch(int fingerIndex) const;
    int FingersDown() const;

    ViewZoom view;
    engine::Handle<engine::Object> framedDrawing;
    bool framed = false;
    std::optional<Pinch> pinch;
    bool panning = false;
};

} // namespace tintwell
