#include "app/PageFramer.h"

#include "engine/core/Object.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "painting/SpriteStretch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace tintwell {

namespace {

std::optional<engine::Bounds> DrawingBounds(const engine::Object& root) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    engine::Vector3 min{inf, inf, inf}, max{-inf, -inf, -inf};
    for (const engine::SpriteRenderer* renderer : root.GetComponentsInChildren<engine::SpriteRenderer>())
        if (std::optional<engine::Bounds> own = renderer->WorldBounds()) {
            const engine::Vector3 a = own->Min(), b = own->Max();
            min = {std::min(min.x, a.x), std::min(min.y, a.y), std::min(min.z, a.z)};
            max = {std::max(max.x, b.x), std::max(max.y, b.y), std::max(max.z, b.z)};
        }
    if (min.x > max.x)
        return std::nullopt;
    return engine::Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

} // namespace

void PageFramer::Update() {
    engine::Camera* view = camera.Get();
    engine::Object* root = contentRoot.Get();
    engine::RectTransform* area = drawingArea.Get();
    if (!view || !root || !area)
        return;
    std::optional<engine::Bounds> page = DrawingBounds(*root);
    std::optional<engine::Rect> room = area->ScreenRect();
    if (!page || !room || room->width <= 0 || room->height <= 0)
        return;
    const engine::Screen& screen = engine::Screen::Of(GetScene());
    const engine::Vector3 size = page->Size();
    const float usable = 1 - 2 * margin;
    // World units per screen pixel that fit the page into the room on both axes.
    const float unitsPerPixel = std::max(size.x / (room->width * usable), size.y / (room->height * usable));
    if (!(unitsPerPixel > 0) || !std::isfinite(unitsPerPixel))
        return;
    const engine::Vector2 screenCentre{screen.Width() / 2.0f, screen.Height() / 2.0f};
    const engine::Vector2 offset = (room->Center() - screenCentre) * unitsPerPixel;
    const engine::Vector3 position{page->center.x - offset.x, page->center.y - offset.y,
                                   view->GetTransform().Position().z};
    const float orthographicSize = unitsPerPixel * static_cast<float>(screen.Height()) / 2;
    if (orthographicSize == framedSize && position == framedPosition)
        return;
    view->orthographicSize = orthographicSize;
    view->GetTransform().SetPosition(position);
    framedSize = orthographicSize;
    framedPosition = position;
    if (SpriteStretch* stretch = background.Get())
        stretch->Resize();
}

} // namespace tintwell
