/*
 * Fits a root canvas to the screen and turns its graphics into draw batches. Emit relies on an
 * earlier Fit, which sets the transform and scale that the vertices pass through. For each visited
 * graphic, Append builds a mesh, tints it and converts it to screen pixels. Fit and both point
 * conversions ask ViewCamera whether a camera or the overlay applies, so they agree on what world
 * units mean.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/gfx/DrawList.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// The walk asks only whether a canvas exists above, not whether it is enabled, so a disabled one
// still makes this canvas a nested one.
bool Canvas::IsRootCanvas() const {
    for (const Object* o = GetObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>())
            return false;
    return true;
}

RectTransform& Canvas::GetRectTransform() const {
    return RectTransform::Of(GetObject());
}

void Canvas::Fit(Vector2 screenSize) {
    auto* scaler = GetObject().GetComponent<CanvasScaler>();
    const float scaleFactor = scaler && scaler->Enabled() ? scaler->ScaleFactor(screenSize) : 1.0f;
    // Texts measure at the screen's resolution: a new scale changes their sizes.
    if (scaleFactor != scaleFactor_)
        UISystem::LayoutChanged(*this);
    scaleFactor_ = scaleFactor;
    RectTransform& rect = GetRectTransform();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(screenSize / scaleFactor_);
    Transform& transform = GetTransform();
    if (Camera* camera = ViewCamera()) {
        // A canvas unit is scaleFactor pixels of the camera's view, on a plane facing the camera.
        const Transform& eye = camera->GetTransform();
        // The view is twice orthographicSize high: with a size of 5 and 1000 pixels, a pixel is
        // 0.01 units, and a scale factor of 2 makes a canvas unit 0.02.
        float unitsPerPixel = 2 * camera->orthographicSize / screenSize.y;
        transform.SetLocalRotation(eye.Rotation());
        transform.SetLocalScale({scaleFactor_ * unitsPerPixel, scaleFactor_ * unitsPerPixel, 1});
        transform.SetLocalPosition(eye.Position() + eye.Rotation().Rotate({0, 0, planeDistance}));
        rect.SetAnchoredPosition(transform.LocalPosition().XY());
        return;
    }
    // Overlay: world units are screen pixels.
    transform.SetLocalRotation(Quaternion::Identity());
    transform.SetLocalScale({scaleFactor_, scaleFactor_, 1});
    transform.SetLocalPosition({});
    // The pivot is in the middle of the rect, so half the screen size puts its lower left corner
    // at the origin: 800 by 600 gives 400, 300.
    rect.SetAnchoredPosition(screenSize * 0.5f);
}

Camera* Canvas::ViewCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera)
        return nullptr;
    // A missing or inactive camera makes the canvas an overlay for as long as that lasts.
    Camera* camera = worldCamera.Get();
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    Camera* camera = ViewCamera();
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    Camera* camera = ViewCamera();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, planeDistance}) : Vector3{screen};
}

void Canvas::Emit(DrawList& drawList) const {
    CanvasTraversal::ForEachGraphic(*this, [&](const Graphic& graphic, const std::optional<RectInt>& clip,
                                               int) { Append(drawList, graphic, clip); });
}

void Canvas::Append(DrawList& drawList, const Graphic& graphic, const std::optional<RectInt>& clip) const {
    Color tint = graphic.StateTint();
    // An invisible graphic leaves before its mesh is built, and so starts no batch either.
    if (graphic.color.a * tint.a <= 0)
        return;
    // One mesh for every graphic, so that a frame does not allocate one per graphic.
    DrawBatch& mesh = mesh_;
    // The shared mesh still holds the previous graphic, so whatever PopulateMesh might leave unset
    // has to be reset here.
    mesh.texture = nullptr;
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.clip.reset();
    mesh.blend = BlendMode::Alpha;
    graphic.PopulateMesh(mesh);
    if (mesh.indices.empty())
        return;
    Matrix4x4 toWorld = graphic.GetRectTransform().LocalToWorldMatrix();
    DrawBatch& batch = drawList.Begin(mesh.texture, clip, mesh.blend);
    // The batch may already hold other graphics, so indices shift by its vertex count: with 4
    // vertices present, index 2 becomes 6.
    int base = static_cast<int>(batch.vertices.size());
    for (DrawVertex v : mesh.vertices) {
        v.position = WorldToScreen(toWorld.MultiplyPoint(v.position));
        v.color = v.color * tint;
        batch.vertices.push_back(v);
    }
    for (int index : mesh.indices)
        batch.indices.push_back(base + index);
}

void Canvas::OnEnable() {
    UISystem::Get(GetScene()).Add(this);
}

void Canvas::OnDisable() {
    UISystem::Get(GetScene()).Remove(this);
}

} // namespace engine
