#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/TextureBase.h"
#include "engine/ui/CanvasTraversal.h"

#include <optional>

namespace engine {

class Graphic;
class RectTransform;

enum class RenderMode {
    ScreenSpaceOverlay, // drawn over everything; world units are screen pixels
    ScreenSpaceCamera,  // a plane `planeDistance` in front of worldCamera, filling its view; without a
                        // camera it behaves as an overlay
};

// The root of a UI tree. A root canvas sizes its rect to the screen in canvas units (the screen
// divided by the scale of a CanvasScaler on the same object, 1 without one), draws its graphics in tree
// order (children after parents) over the scene, and is hit-tested by the graphic raycaster. Between
// canvases, a higher sortingOrder is drawn and hit in front. A canvas below another canvas only marks a
// boundary (dialogs look for one); its elements belong to the root canvas.
class Canvas final : public ComponentOf<Canvas> {
public:
    // Kept by CanvasTraversal for this canvas.
    CanvasTraversal::Plan& TraversalPlan() const { return traversal_; }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Handle<Camera> worldCamera;
    float planeDistance = 100;

    bool IsRootCanvas() const;
    RectTransform& GetRectTransform() const;
    // Screen pixels per canvas unit, as of the last Fit.
    float ScaleFactor() const { return scaleFactor_; }

    // Sizes and places the root rect for a screen of this many pixels; the UI system calls it each frame.
    void Fit(Vector2 screenSize);
    // The camera whose view the canvas fills, or null when it is drawn as an overlay.
    Camera* ViewCamera() const;

    // Between the canvas's world space and screen pixels (bottom-left origin). A screen point goes to the
    // canvas plane.
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;

    // Appends the canvas's graphics, back to front.
    void Emit(DrawList& drawList) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Append(DrawList& drawList, const Graphic& graphic, const std::optional<RectInt>& clip) const;

    float scaleFactor_ = 1;
    mutable DrawBatch mesh_;
    mutable CanvasTraversal::Plan traversal_;
};

} // namespace engine
