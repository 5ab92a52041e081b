#pragma once

#include "engine/core/Math.h"

namespace tintwell {

// Where the open page sits at 1×: the page framer's framing beside the palettes.
struct PageFraming {
    engine::Vector2 pageCentre;   // world
    engine::Vector2 pageHalfSize; // world
    engine::Vector2 roomCentre;   // screen pixels: where the page's centre is shown at 1×
    float unitsPerPixel = 1;      // world units per screen pixel at 1×
};

// The view of the open page: how much it is magnified over its framing and which world point lies at
// the room's centre. The view never leaves the page: per axis, the centre keeps within the page's
// half-size × (1 − 1/scale) of the page's centre, so at 1× the page is framed as ever and at any zoom
// a page edge comes no further in than where it sits at 1×. Magnifying about a page point keeps that
// point where it is on the screen, as far as that rule allows.
class ViewZoom {
public:
    static constexpr float MinScale = 1;
    static constexpr float MaxScale = 6;

    float Scale() const { return scale_; }
    bool IsZoomed() const { return scale_ > MinScale; }
    engine::Vector2 Centre() const { return centre_; }
    const PageFraming& Framing() const { return framing_; }
    float UnitsPerPixel() const { return framing_.unitsPerPixel / scale_; }

    // A new framing (the screen turned, the palettes moved): the same page point stays at the centre.
    void Frame(const PageFraming& framing);
    // Back to 1×, the page framed whole.
    void Reset();

    engine::Vector2 ScreenToWorld(engine::Vector2 screen) const;
    engine::Vector2 WorldToScreen(engine::Vector2 world) const;

    // Magnifies to `scale` (held to 1..6) with world point `world` shown at `screenPoint`.
    void Place(engine::Vector2 world, engine::Vector2 screenPoint, float scale);
    // Magnifies to `scale` about the page point under `screenPoint`.
    void ZoomAbout(engine::Vector2 screenPoint, float scale);
    // Moves the page by `screenDelta` pixels, as a hand drags paper.
    void Pan(engine::Vector2 screenDelta);

private:
    void KeepOnPage();

    PageFraming framing_;
    float scale_ = MinScale;
    engine::Vector2 centre_;
};

} // namespace tintwell
