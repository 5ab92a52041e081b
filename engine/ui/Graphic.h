#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/DrawList.h"

namespace engine {

class RectTransform;

// Base of everything a canvas draws. A graphic fills a mesh in its rect's own space (the pivot is the
// origin); the canvas moves it to the screen. A disabled graphic is neither drawn nor hit; with
// raycastTarget off it is drawn but lets pointers through.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform& GetRectTransform() const;
    // Screen pixels per canvas unit of the canvas it is on (1 off a canvas).
    float PixelsPerUnit() const;

    // Appends the graphic's triangles, and sets the mesh's texture (none: flat colour).
    virtual void PopulateMesh(DrawBatch& mesh) const = 0;
    // Whether a point in the rect's own space hits the graphic.
    virtual bool IsHit(Vector2 localPoint) const;

    // A multiplier over the vertex colours that controls (a button's tint) set, leaving `color` to the
    // code that owns the graphic.
    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

private:
    Color stateTint_ = Color::White();
};

} // namespace engine
