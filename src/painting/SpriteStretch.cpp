#include "painting/SpriteStretch.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"

#include <algorithm>

namespace tintwell {

void SpriteStretch::Resize() {
    target = GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* renderer = target.Get();
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!renderer || !renderer->sprite || !camera)
        return;
    const engine::Vector3 corner = camera->ScreenToWorldPoint({static_cast<float>(camera->PixelWidth()),
                                                               static_cast<float>(camera->PixelHeight()),
                                                               camera->GetTransform().Position().z});
    // Half the view, measured from the camera: the page framer moves the camera off the origin, and
    // the corner's own coordinates would then stretch the background short of one edge or past another.
    const engine::Vector3 eye = camera->GetTransform().Position();
    const engine::Vector3 extents = renderer->sprite->GetBounds().extents;
    float sx = (2 * (corner.x - eye.x)) / (2 * extents.x);
    float sy = (2 * (corner.y - eye.y)) / (2 * extents.y);
    if (KeepAspectRatio)
        sx = sy = std::max(sx, sy);
    renderer->GetTransform().SetLocalScale({sx, sy, 1});
}

} // namespace tintwell
