/*
 * While the component is active, each layout phase measures the page from the sprites below the
 * content root, works out how many world units one screen pixel must show, and places the camera
 * accordingly. With a zoom controller, that fit is only its input, and the view it answers with is
 * what gets shown. Disabling the component places the camera once more, for a picture of the paint
 * layer's shape. Both paths move the camera through one method, which reports whether anything
 * changed.
 */
#include "app/PageFramer.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Bounds.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "painting/PaintController.h"
#include "painting/SpriteStretch.h"
#include "painting/ZoomController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tintwell {

std::optional<engine::Bounds> PageFramer::PageBounds() const {
    const PaintController* paint = paintController.Get();
    const engine::Object* root = paint ? paint->contentRoot.Get() : nullptr;
    if (!root)
        return std::nullopt;
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starts inside out, so that the first sprite's corners replace it. With no sprite it stays
    // that way and fails the size test below, as does a page without width or height.
    engine::Vector3 min{inf, inf, inf}, max{-inf, -inf, -inf};
    for (const engine::SpriteRenderer* renderer : root->GetComponentsInChildren<engine::SpriteRenderer>())
        if (std::optional<engine::Bounds> own = renderer->WorldBounds()) {
            const engine::Vector3 a = own->Min(), b = own->Max();
            min = {std::min(min.x, a.x), std::min(min.y, a.y), std::min(min.z, a.z)};
            max = {std::max(max.x, b.x), std::max(max.y, b.y), std::max(max.z, b.z)};
        }
    if (!(min.x < max.x && min.y < max.y))
        return std::nullopt;
    return engine::Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

bool PageFramer::Place(engine::Vector2 world, float unitsPerPixel, engine::Vector2 screenPoint) {
    engine::Camera* view = camera.Get();
    // The comparison is negated so that NaN is refused too.
    if (!view || !(unitsPerPixel > 0) || !std::isfinite(unitsPerPixel))
        return false;
    const engine::Screen& screen = engine::Screen::Of(GetScene());
    // On a 1000x800 screen at 0.01 units per pixel, the point (700, 400) lies 2 units right of the
    // centre, so the camera goes 2 units left of `world`. The orthographic size, half the view's
    // height, is then 4.
    const engine::Vector2 offset =
        (screenPoint - engine::Vector2{screen.Width() / 2.0f, screen.Height() / 2.0f}) * unitsPerPixel;
    const engine::Vector3 position{world.x - offset.x, world.y - offset.y, view->GetTransform().Position().z};
    const float orthographicSize = unitsPerPixel * static_cast<float>(screen.Height()) / 2;
    // An unchanged view reports false, which spares the background a resize on each frame.
    if (orthographicSize == view->orthographicSize && position == view->GetTransform().Position())
        return false;
    view->orthographicSize = orthographicSize;
    view->GetTransform().SetPosition(position);
    return true;
}

void PageFramer::Awake() {
    // The hook stays registered while the component is disabled or gone, so each run checks for
    // both.
    GetScene().AddFrameHook(engine::FramePhase::Layout, [self = engine::Handle<PageFramer>(this)] {
        if (PageFramer* framer = self.Get(); framer && framer->IsActiveAndEnabled())
            framer->Frame();
    });
}

void PageFramer::Frame() {
    engine::RectTransform* area = drawingArea.Get();
    std::optional<engine::Bounds> page = PageBounds();
    std::optional<engine::Rect> room = area ? area->ScreenRect() : std::nullopt;
    if (!page || !room || room->width <= 0 || room->height <= 0)
        return;
    const engine::Vector3 size = page->Size();
    const float usable = 1 - 2 * margin;
    // The larger ratio wins, so that both sides fit: with a margin of 0.02, a 10x10 page in a
    // 500x1000 room needs max(10/480, 10/960), about 0.021.
    const float unitsPerPixel = std::max(size.x / (room->width * usable), size.y / (room->height * usable));
    bool moved = false;
    if (ZoomController* zoom = zoomController.Get()) {
        const PaintController* paint = paintController.Get();
        zoom->Frame(paint ? paint->CurrentDrawing() : nullptr,
                    {page->center.XY(), page->extents.XY(), room->Center(), unitsPerPixel});
        const ViewZoom& shown = zoom->View();
        moved = Place(shown.Centre(), shown.UnitsPerPixel(), room->Center());
    } else {
        moved = Place(page->center.XY(), unitsPerPixel, room->Center());
    }
    if (moved)
        if (SpriteStretch* stretch = background.Get())
            stretch->Resize();
}

void PageFramer::OnDisable() {
    const PaintController* paint = paintController.Get();
    const engine::RenderTexture* layer = paint ? paint->DrawingRenderTexture() : nullptr;
    std::optional<engine::Bounds> page = PageBounds();
    if (!layer || !page || layer->Height() <= 0)
        return;
    // The thumbnail is rendered at the layer's size with the camera's height of view.
    const engine::Screen& screen = engine::Screen::Of(GetScene());
    const float aspect = static_cast<float>(layer->Width()) / static_cast<float>(layer->Height());
    const engine::Vector3 size = page->Size();
    // For a layer twice as wide as high, a 10x4 page needs a view height of max(4, 10/2) = 5,
    // about 5.2 with margins. Dividing by the screen's height below makes Place arrive at half
    // this height as the orthographic size.
    const float viewHeight = std::max(size.y, size.x / aspect) / (1 - 2 * margin);
    Place(page->center.XY(), viewHeight / static_cast<float>(screen.Height()),
          {screen.Width() / 2.0f, screen.Height() / 2.0f});
}

} // namespace tintwell
