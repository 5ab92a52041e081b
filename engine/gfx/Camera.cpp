/*
 * Finds the scene's main camera and converts between pixels and world positions for an
 * orthographic view. A CameraProjection is a snapshot of the camera's placement, size and pixel
 * dimensions, so later changes to the camera need a new one.
 */
#include "engine/gfx/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"

namespace engine {

Camera* Camera::Main(const Scene& scene) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Camera* found = nullptr;
        scene.Root(i)->Visit(false, [&](const Object& o) {
            // A tagged object whose camera is missing or disabled does not end the search; the
            // first enabled one does, with roots tried in order.
            if (o.Tag() == MainCameraTag)
                if (auto* camera = o.GetComponent<Camera>(); camera && camera->Enabled())
                    found = camera;
            return found == nullptr;
        });
        if (found)
            return found;
    }
    return nullptr;
}

int Camera::PixelWidth() const {
    // The target texture's size takes precedence over the screen's.
    return targetTexture ? targetTexture->Width() : Screen::Of(GetScene()).Width();
}

int Camera::PixelHeight() const {
    return targetTexture ? targetTexture->Height() : Screen::Of(GetScene()).Height();
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

CameraProjection Camera::Projection(int width, int height) const {
    const Transform& t = GetTransform();
    return {t.Position(), t.Rotation(), orthographicSize, width, height};
}

// The orthographic size is half the visible height in world units: size 5 at 1000 pixels high
// gives 0.01 units per pixel. The same factor serves the width.
CameraProjection::CameraProjection(Vector3 position, Quaternion rotation, float orthographicSize, int width,
                                   int height)
    : position_(position), rotation_(rotation),
      unitsPerPixel_(2 * orthographicSize / static_cast<float>(height)), width_(width), height_(height) {}

Vector3 CameraProjection::ToWorld(Vector3 screen) const {
    // Pixels are measured from the centre of the view: at 0.01 units per pixel on 1200 by 1000,
    // pixel (1000, 600) becomes (4, 1) before rotation.
    Vector3 view{(screen.x - static_cast<float>(width_) * 0.5f) * unitsPerPixel_,
                 (screen.y - static_cast<float>(height_) * 0.5f) * unitsPerPixel_, screen.z};
    return position_ + rotation_.Rotate(view);
}

Vector3 CameraProjection::ToScreen(Vector3 world) const {
    // Undoes ToWorld step by step, so z comes back as the distance along the camera's own z axis.
    Vector3 view = rotation_.Inverse().Rotate(world - position_);
    return {view.x / unitsPerPixel_ + static_cast<float>(width_) * 0.5f,
            view.y / unitsPerPixel_ + static_cast<float>(height_) * 0.5f, view.z};
}

void Camera::Render() {
    if (!targetTexture)
        return;
    if (auto* renderer = GetScene().GetSystem<Renderer>())
        renderer->RenderCameraToTexture(*this, *targetTexture);
}

} // namespace engine
