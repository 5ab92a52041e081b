/*
 * Draws a preview of an artwork, scaled to fit the rectangle of its UI element and centred in it.
 * PopulateMesh chooses the source: a ready picture goes to PopulatePicture as a single quad, an
 * awaited one leaves the mesh empty, and otherwise the sprites of the child objects are gathered,
 * measured, sorted and added one quad each. Both ways use the smaller of the two side ratios, so
 * the proportions stay and nothing sticks out of the rectangle.
 */
#include "screens/ArtworkPreview.h"

#include "engine/core/Object.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace tintwell {

namespace {

// The corners are worked out while gathering, because the scale depends on the bounds of all parts
// together.
struct Part {
    const engine::SpriteRenderer* renderer;
    std::array<engine::Vector2, 4> corners; // in the space of the part's artwork root
};

} // namespace

void ArtworkPreview::PopulatePicture(engine::DrawBatch& mesh) const {
    const engine::Rect rect = GetRectTransform().GetRect();
    // A picture without area would make the scale below divide by zero.
    if (picture->Width() <= 0 || picture->Height() <= 0)
        return;
    // A 200x100 picture in a 300x300 rectangle gets min(1.5, 3) = 1.5 and is drawn 300x150, with
    // equal margins above and below.
    const float scale = std::min(rect.width / static_cast<float>(picture->Width()),
                                 rect.height / static_cast<float>(picture->Height()));
    const float halfWidth = picture->Width() * scale * 0.5f, halfHeight = picture->Height() * scale * 0.5f;
    const engine::Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    mesh.texture = picture.get();
    // Corners and texture coordinates run in the same order, from the lower left through the lower
    // right and upper right to the upper left; a change to one list needs the same change in the
    // other.
    mesh.AddQuad(std::array<engine::Vector2, 4>{engine::Vector2{centre.x - halfWidth, centre.y - halfHeight},
                                                engine::Vector2{centre.x + halfWidth, centre.y - halfHeight},
                                                engine::Vector2{centre.x + halfWidth, centre.y + halfHeight},
                                                engine::Vector2{centre.x - halfWidth, centre.y + halfHeight}},
                 std::array<engine::Vector2, 4>{engine::Vector2{0, 0}, engine::Vector2{1, 0},
                                                engine::Vector2{1, 1}, engine::Vector2{0, 1}},
                 color);
}

void ArtworkPreview::PopulateMesh(engine::DrawBatch& mesh) const {
    if (picture) {
        PopulatePicture(mesh);
        return;
    }
    // While a picture is awaited nothing is drawn, not even the sprites of the children.
    if (awaitsPicture)
        return;
    std::vector<Part> parts;
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starting from reversed infinities lets the first corner set both bounds without a special
    // case.
    engine::Vector2 min{inf, inf}, max{-inf, -inf};
    for (std::size_t i = 0; i < GetObject().ChildCount(); ++i) {
        const engine::Object& artwork = *GetObject().Child(i);
        const engine::Matrix4x4 toArtwork = artwork.GetTransform().WorldToLocalMatrix();
        for (const engine::SpriteRenderer* renderer :
             artwork.GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (!renderer->sprite || !renderer->Enabled())
                continue;
            // The mesh carries one texture, that of the first part found, so sprites from another
            // texture are left out: their coordinates would point into the wrong image.
            if (!parts.empty() &&
                renderer->sprite->GetTexture() != parts.front().renderer->sprite->GetTexture())
                continue;
            // Going through world space into the artwork's own space cancels the position and
            // scale of the preview itself, so moving the element does not change the bounds.
            const engine::Matrix4x4 toRoot = toArtwork * renderer->GetTransform().LocalToWorldMatrix();
            Part part{renderer, {}};
            const auto local = renderer->sprite->LocalCorners();
            for (std::size_t c = 0; c < 4; ++c) {
                part.corners[c] = toRoot.MultiplyPoint({local[c].x, local[c].y, 0}).XY();
                min = {std::min(min.x, part.corners[c].x), std::min(min.y, part.corners[c].y)};
                max = {std::max(max.x, part.corners[c].x), std::max(max.y, part.corners[c].y)};
            }
            parts.push_back(part);
        }
    }
    // Bounds without width or height would make the scale divide by zero.
    if (parts.empty() || max.x <= min.x || max.y <= min.y)
        return;
    // Quads are added in this order, lowest sortingOrder first; the stable sort leaves equal ones
    // in the order they were found.
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
    const engine::Rect rect = GetRectTransform().GetRect();
    const float scale = std::min(rect.width / (max.x - min.x), rect.height / (max.y - min.y));
    const engine::Vector2 centre = (min + max) * 0.5f;
    const engine::Vector2 rectCentre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    mesh.texture = parts.front().renderer->sprite->GetTexture().get();
    for (const Part& part : parts) {
        std::array<engine::Vector2, 4> placed;
        // Bounds of 4x2 in a 200x200 rectangle give a scale of 50, so a corner 2 units right of
        // the centre lands 100 to the right, on the rectangle's edge.
        for (std::size_t c = 0; c < 4; ++c)
            placed[c] = rectCentre + (part.corners[c] - centre) * scale;
        // The element's colour multiplies each sprite's own, so it tints the whole preview and
        // keeps the differences between parts.
        mesh.AddQuad(placed, part.renderer->sprite->UVs(), color * part.renderer->color);
    }
}

} // namespace tintwell
