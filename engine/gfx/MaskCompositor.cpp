/*
 * Builds, for each masked sprite renderer, a texture that shows the sprite only where some mask
 * uncovers it. Compose keeps one entry per renderer and redoes as little as it can: Restart
 * reloads the sprite's pixels and forgets all coverage, while ApplyChanged hands Apply only the
 * mask pixels that may be new. Between restarts coverage only grows. Sweep drops the entries not
 * composed since the Sweep before it, so it belongs after a round of Compose calls.
 */
#include "engine/gfx/MaskCompositor.h"

#include "engine/core/Transform.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// From a sprite's pixel coordinates (pixel (i, j) spans [i, i+1] × [j, j+1]) to its local units.
Matrix4x4 PixelToLocal(const Sprite& sprite) {
    // A pixel x becomes (x - pivot) / pixels per unit: with 100 pixels per unit and a pivot at 50,
    // pixel edge 50 maps to 0 and 100 to 0.5. The matrix is indexed column first, so the offset
    // sits in column 3.
    const float k = 1 / sprite.PixelsPerUnit();
    Matrix4x4 m = Matrix4x4::Identity();
    m.m[0][0] = k;
    m.m[1][1] = k;
    m.m[3][0] = -sprite.Pivot().x * k;
    m.m[3][1] = -sprite.Pivot().y * k;
    return m;
}

// Compares axis-aligned world bounds in x and y, so a rotated mask may pass without uncovering a
// pixel, which Apply then finds out. Touching edges do not count. The renderer must have world
// bounds.
bool Overlaps(const SpriteRenderer& renderer, const SpriteMask& mask, const Matrix4x4& maskToWorld) {
    const auto bounds = renderer.WorldBounds();
    const Vector3 lo = bounds->Min(), hi = bounds->Max();
    const Rect reach = EnclosingRect(mask.sprite->LocalCorners(), [&](Vector2 corner) {
        const Vector3 p = maskToWorld.MultiplyPoint(corner);
        return Vector2{p.x, p.y};
    });
    return reach.x < hi.x && reach.xMax() > lo.x && reach.y < hi.y && reach.yMax() > lo.y;
}

} // namespace

// The result belongs to the entry and lasts until a later Restart replaces it or Sweep drops the
// entry. It is null when no pixel is covered.
const RenderTexture* MaskCompositor::Compose(const SpriteRenderer& renderer,
                                             std::span<const SpriteMask* const> masks) {
    Entry& entry = entries_[&renderer];
    entry.used = true;
    const Matrix4x4 toWorld = renderer.GetTransform().LocalToWorldMatrix();
    const TextureBase* source = renderer.DisplayTexture();
    const bool immutable = source && source->Kind() == TextureKind::Image;
    // Entries are keyed by address, which a new renderer may reuse, so the owner is checked too. A
    // source that is not a plain image may have changed its pixels, so it is read again each time.
    const bool restart = !immutable || entry.owner.Get() != &renderer || entry.source != source ||
                         entry.sprite != renderer.sprite.get() || entry.toWorld.m != toWorld.m;
    if (restart)
        Restart(entry, renderer);

    std::vector<std::pair<const SpriteMask*, Applied>> wanted;
    for (const SpriteMask* mask : masks) {
        if (!mask->sprite || !mask->Affects(renderer.SortingLayerValue(), renderer.sortingOrder))
            continue;
        const Matrix4x4 maskToWorld = mask->GetTransform().LocalToWorldMatrix();
        const RenderTexture* live = mask->LiveTexture();
        if (Overlaps(renderer, *mask, maskToWorld))
            wanted.push_back({mask,
                              {mask->Serial(), maskToWorld, mask->sprite.get(), mask->alphaCutoff,
                               live ? live->Revision() : 0}});
    }
    // Coverage does not record which mask caused it, so a mask can be added at the end but not
    // taken out: from A, B to A, B, C only C is applied, while from A, B to B everything starts
    // over. The size test comes first because std::equal reads as many elements of wanted as
    // applied has.
    const bool prefix = entry.applied.size() <= wanted.size() &&
                        std::equal(entry.applied.begin(), entry.applied.end(), wanted.begin(),
                                   [](const Applied& a, const auto& w) { return a == w.second; });
    if (!prefix)
        Restart(entry, renderer);
    for (std::size_t i = 0; i < entry.applied.size(); ++i)
        if (const Applied& now = wanted[i].second; now.revision != entry.applied[i].revision) {
            ApplyChanged(entry, *wanted[i].first, now, entry.applied[i].revision);
            entry.applied[i].revision = now.revision;
        }
    for (std::size_t i = entry.applied.size(); i < wanted.size(); ++i) {
        ApplyChanged(entry, *wanted[i].first, wanted[i].second, 0);
        entry.applied.push_back(wanted[i].second);
    }
    return entry.anyCovered ? entry.texture.get() : nullptr;
}

void MaskCompositor::Restart(Entry& entry, const SpriteRenderer& renderer) {
    const Sprite& sprite = *renderer.sprite;
    const TextureBase& source = *renderer.DisplayTexture();
    const RectInt rect = sprite.TextureRect();
    const bool sameTexture = &source == sprite.GetTexture().get();
    // The texture is reused when its size fits, and cleared only if something was written to it.
    if (!entry.texture || entry.texture->Width() != rect.width || entry.texture->Height() != rect.height)
        entry.texture = std::make_shared<RenderTexture>(rect.width, rect.height);
    else if (entry.anyCovered)
        entry.texture->Fill({0, 0, 0, 0});
    entry.texture->filterMode = source.filterMode;
    entry.pixels.assign(static_cast<std::size_t>(rect.width) * rect.height, 0);
    if (sameTexture || (source.Width() == sprite.GetTexture()->Width() &&
                        source.Height() == sprite.GetTexture()->Height())) {
        source.CopyRegion(rect, reinterpret_cast<std::uint8_t*>(entry.pixels.data()),
                          static_cast<std::size_t>(rect.width) * 4);
    } else {
        // A render texture of another size: the same 0..1 region of it, nearest pixel.
        std::vector<std::uint32_t> row(static_cast<std::size_t>(source.Width()));
        // Scales sprite texture pixels to source pixels at their centres: 50 pixels standing for
        // 100 give 0.5, so pixel 10 reads 10.5 * 0.5 = 5.25, which is pixel 5.
        const float sx =
            static_cast<float>(source.Width()) / static_cast<float>(sprite.GetTexture()->Width());
        const float sy =
            static_cast<float>(source.Height()) / static_cast<float>(sprite.GetTexture()->Height());
        for (int j = 0; j < rect.height; ++j) {
            const int y = std::min(source.Height() - 1, static_cast<int>((rect.y + j + 0.5f) * sy));
            source.CopyRegion({0, y, source.Width(), 1}, reinterpret_cast<std::uint8_t*>(row.data()),
                              row.size() * 4);
            for (int i = 0; i < rect.width; ++i)
                entry.pixels[static_cast<std::size_t>(j) * rect.width + i] =
                    row[std::min(source.Width() - 1, static_cast<int>((rect.x + i + 0.5f) * sx))];
        }
    }
    entry.covered.assign(entry.pixels.size(), 0);
    entry.applied.clear();
    entry.anyCovered = false;
    entry.owner = &renderer;
    entry.source = &source;
    entry.sprite = &sprite;
    entry.toWorld = renderer.GetTransform().LocalToWorldMatrix();
}

void MaskCompositor::ApplyChanged(Entry& entry, const SpriteMask& mask, const Applied& applied,
                                  std::uint64_t since) {
    const RectInt rect = mask.sprite->TextureRect();
    const RenderTexture* live = mask.LiveTexture();
    if (!live) {
        Apply(entry, mask, applied, {0, 0, rect.width, rect.height});
        return;
    }
    // Tiles are in texture pixels and Apply wants pixels of the sprite, so the origin is
    // subtracted: x = 70 in a sprite starting at 64 becomes 6.
    for (const RectInt tile : live->TilesWrittenSince(since))
        if (const RectInt part = RectInt::Intersect(tile, rect); !part.Empty())
            Apply(entry, mask, applied, {part.x - rect.x, part.y - rect.y, part.width, part.height});
}

void MaskCompositor::Apply(Entry& entry, const SpriteMask& mask, const Applied& applied, RectInt maskPixels) {
    const Sprite& sprite = *entry.sprite;
    const RectInt rect = sprite.TextureRect();
    // Renderer pixel -> mask sprite pixel, and the renderer pixels the mask's rectangle can reach.
    const Matrix4x4 rendererPixelToWorld = entry.toWorld * PixelToLocal(sprite);
    const Matrix4x4 toMaskPixel =
        (applied.toWorld * PixelToLocal(*mask.sprite)).Inverse() * rendererPixelToWorld;
    const Matrix4x4 maskPixelToRenderer =
        rendererPixelToWorld.Inverse() * applied.toWorld * PixelToLocal(*mask.sprite);
    const float mx0 = float(maskPixels.x), my0 = float(maskPixels.y);
    const float mx1 = float(maskPixels.xMax()), my1 = float(maskPixels.yMax());
    // A rotated mask's corners can land in any order, so the rectangle around all four is
    // searched.
    const Rect reached =
        EnclosingRect(std::array{Vector2{mx0, my0}, Vector2{mx1, my0}, Vector2{mx0, my1}, Vector2{mx1, my1}},
                      [&](Vector2 c) {
                          const Vector3 p = maskPixelToRenderer.MultiplyPoint(c);
                          return Vector2{p.x, p.y};
                      });
    const float x0 = reached.x, y0 = reached.y, x1 = reached.xMax(), y1 = reached.yMax();
    const RectInt reach = RectInt::Intersect(
        {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
         static_cast<int>(std::ceil(x1) - std::floor(x0)), static_cast<int>(std::ceil(y1) - std::floor(y0))},
        {0, 0, rect.width, rect.height});
    if (reach.Empty())
        return;
    // The cutoff is scaled from 0..1 to byte alpha and must be exceeded: 0.5 gives 127.5, so 128
    // uncovers and 127 does not.
    const float cutoff = applied.alphaCutoff * 255.0f;
    RectInt uncovered; // the newly covered pixels' bounds: all that needs writing
    for (int j = reach.y; j < reach.yMax(); ++j)
        for (int i = reach.x; i < reach.xMax(); ++i) {
            const std::size_t index = static_cast<std::size_t>(j) * rect.width + i;
            // Pixels covered before are already in the texture and would only enlarge the bounds
            // to write.
            if (entry.covered[index])
                continue;
            const Vector3 p =
                toMaskPixel.MultiplyPoint({static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f});
            // Floor and not a plain cast, which would turn -0.3 into pixel 0 and let in a point
            // outside the mask.
            const int mx = static_cast<int>(std::floor(p.x)), my = static_cast<int>(std::floor(p.y));
            if (mx < maskPixels.x || my < maskPixels.y || mx >= maskPixels.xMax() || my >= maskPixels.yMax())
                continue;
            if (static_cast<float>(mask.AlphaAt(mx, my)) > cutoff) {
                entry.covered[index] = 1;
                uncovered = RectInt::Union(uncovered, {i, j, 1, 1});
            }
        }
    if (uncovered.Empty())
        return;
    entry.anyCovered = true;
    entry.texture->ForEachTileInRect(uncovered, [&](TileView& view) {
        const RectInt r = view.Rect();
        for (int y = r.y; y < r.yMax(); ++y) {
            std::uint32_t* row = view.Row(y);
            for (int x = r.x; x < r.xMax(); ++x) {
                const std::size_t index = static_cast<std::size_t>(y) * rect.width + x;
                // The bounds can enclose pixels that no mask covers, which are written as 0, and
                // ones covered earlier, which get the same value again.
                row[x - r.x] = entry.covered[index] ? entry.pixels[index] : 0;
            }
        }
    });
}

void MaskCompositor::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry must be composed again between two sweeps to survive, and one whose renderer is
        // gone is dropped at once.
        if (!it->second.used || !it->second.owner)
            it = entries_.erase(it);
        else {
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace engine
