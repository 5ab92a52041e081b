/*
 * Converts between screen and world through one centre and one scale. Place and Pan move the
 * centre freely, then KeepOnPage pulls it back within the page; ZoomAbout is Place with the world
 * point now under the screen point.
 */
#include "painting/ViewZoom.h"

#include <algorithm>
#include <cmath>

namespace tintwell {

void ViewZoom::Frame(const PageFraming& framing) {
    framing_ = framing;
    KeepOnPage();
}

void ViewZoom::Reset() {
    scale_ = MinScale;
    centre_ = framing_.pageCentre;
}

engine::Vector2 ViewZoom::ScreenToWorld(engine::Vector2 screen) const {
    return centre_ + (screen - framing_.roomCentre) * UnitsPerPixel();
}

engine::Vector2 ViewZoom::WorldToScreen(engine::Vector2 world) const {
    return framing_.roomCentre + (world - centre_) * (1 / UnitsPerPixel());
}

void ViewZoom::Place(engine::Vector2 world, engine::Vector2 screenPoint, float scale) {
    if (!std::isfinite(scale) || !std::isfinite(world.x) || !std::isfinite(world.y))
        return;
    // The scale is set before the centre because UnitsPerPixel divides by it.
    scale_ = std::clamp(scale, MinScale, MaxScale);
    centre_ = world - (screenPoint - framing_.roomCentre) * UnitsPerPixel();
    KeepOnPage();
}

void ViewZoom::ZoomAbout(engine::Vector2 screenPoint, float scale) {
    Place(ScreenToWorld(screenPoint), screenPoint, scale);
}

void ViewZoom::Pan(engine::Vector2 screenDelta) {
    centre_ -= screenDelta * UnitsPerPixel();
    KeepOnPage();
}

void ViewZoom::KeepOnPage() {
    // At scale 1 the reach is 0, which pins the centre to the page's centre; at scale 2 it is 0.5,
    // so a half-width of 4 lets the centre move 2 either way.
    const float reach = 1 - 1 / scale_;
    auto hold = [reach](float value, float centre, float half) {
        const float room = std::max(0.0f, half) * reach;
        return std::isfinite(value) ? std::clamp(value, centre - room, centre + room) : centre;
    };
    centre_ = {hold(centre_.x, framing_.pageCentre.x, framing_.pageHalfSize.x),
               hold(centre_.y, framing_.pageCentre.y, framing_.pageHalfSize.y)};
}

} // namespace tintwell
