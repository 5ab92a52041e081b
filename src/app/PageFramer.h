#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine {
struct Bounds;
class Camera;
class RectTransform;
} // namespace engine

namespace tintwell {

class PaintController;
class SpriteStretch;
class ZoomController;

// Frames the open page for the world camera. It sits on the page background, which the paint board
// shows while a drawing is open and hides while it takes the thumbnail:
// - while shown, it makes the page as large as the room beside the palettes (drawingArea, a UI rect)
//   allows, magnified and moved as the zoom controller's view says, and stretches the background
//   over the new view;
// - when hidden, it frames the whole page for a picture of the paint layer's proportions, which is
//   what the thumbnail is rendered at, so that no thumbnail cuts a wide page off.
class PageFramer : public engine::ComponentOf<PageFramer> {
public:
    engine::Handle<engine::Camera> camera;
    engine::Handle<PaintController> paintController;
    engine::Handle<engine::RectTransform> drawingArea;
    engine::Handle<SpriteStretch> background;
    engine::Handle<ZoomController> zoomController; // optional: without it the page is never zoomed
    float margin = 0.02f;                          // of the room, on each side

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // After the frame's layout, so that the frame a page opens in shows it framed in the room the
    // palettes, shown in that frame too, leave.
    void Frame();
    std::optional<engine::Bounds> PageBounds() const;
    // Places the camera, shown `unitsPerPixel` world units per screen pixel, with world point `world`
    // at screen point `screenPoint`.
    bool Place(engine::Vector2 world, float unitsPerPixel, engine::Vector2 screenPoint);
};

} // namespace tintwell
