/*
 * Answers what a sprite renderer shows and where, drawing nothing itself. The sprite's local
 * corners go through the object's transform in WorldCorners, and both the world box and the screen
 * rectangle are built from those four points. The sorting layer is stored by ID and looked up in
 * the scene's table when its name or value is asked for.
 */
#include "engine/gfx/SpriteRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SortingLayers.h"

#include <algorithm>

namespace engine {

std::string SpriteRenderer::SortingLayerName() const {
    return SortingLayers::Of(GetScene()).IDToName(sortingLayerID);
}

void SpriteRenderer::SetSortingLayerName(std::string_view name) {
    int id = SortingLayers::Of(GetScene()).NameToID(name);
    if (id < 0) {
        Log::Warning("no sorting layer named '" + std::string(name) + "'; using Default");
        id = SortingLayers::DefaultId;
    }
    sortingLayerID = id;
}

int SpriteRenderer::SortingLayerValue() const {
    return SortingLayers::Of(GetScene()).GetLayerValueFromID(sortingLayerID);
}

const TextureBase* SpriteRenderer::DisplayTexture() const {
    if (material)
        if (auto texture = material->GetTexture(RenderTextureProperty))
            return texture.get();
    return sprite ? sprite->GetTexture().get() : nullptr;
}

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    std::array<Vector3, 4> corners{};
    // Without a sprite this gives four default points rather than failing, so callers that need a
    // real answer test the sprite first.
    if (!sprite)
        return corners;
    const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
    const auto local = sprite->LocalCorners();
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = toWorld.MultiplyPoint(local[i]);
    return corners;
}

std::optional<Bounds> SpriteRenderer::WorldBounds() const {
    if (!sprite)
        return std::nullopt;
    const auto corners = WorldCorners();
    Vector3 lo = corners[0], hi = corners[0];
    for (const Vector3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    // Turning the object can make any corner the extreme, so all four were compared. Bounds takes
    // centre and half size: x from 2 to 6 gives centre 4 and extent 2.
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

std::optional<Rect> SpriteRenderer::ScreenRect() const {
    const Camera* camera = Camera::Main(GetScene());
    if (!sprite || !camera)
        return std::nullopt;
    const CameraProjection projection = camera->Projection();
    return EnclosingRect(WorldCorners(), [&](const Vector3& corner) {
        const Vector3 p = projection.ToScreen(corner);
        return Vector2{p.x, p.y};
    });
}

} // namespace engine
