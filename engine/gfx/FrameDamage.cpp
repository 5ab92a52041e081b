/*
 * Finds the parts of the screen that differ between two frames. Compare reduces each visible batch
 * to a hash and its bounds, pairs them in order with those kept from the call before, and collects
 * the bounds of whatever has no partner. The hash leaves out the texture's pixels, so changes to
 * those arrive separately and are mapped through the quads that show them. MergeRectangles then
 * cuts the result down to a few rectangles.
 */
#include "engine/gfx/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// Screen pixels whose samples fall on the mapped region's edge, rounded outwards.
constexpr int FilterMargin = 2;

// Values are compared by their bytes, so 0.0 and -0.0 count as different, which costs a redraw but
// misses nothing.
std::size_t HashBytes(const void* data, std::size_t size) {
    return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size));
}

std::size_t Combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// The texture enters by its id and not its pixels. Two batches with equal hashes are taken to be
// the same batch.
std::size_t HashBatch(const DrawBatch& batch) {
    std::size_t hash = batch.texture ? std::hash<std::uint64_t>{}(batch.texture->Id()) : 0;
    hash = Combine(hash, static_cast<std::size_t>(batch.blend));
    if (batch.clip)
        hash = Combine(hash, HashBytes(&*batch.clip, sizeof(RectInt)));
    hash = Combine(hash, HashBytes(batch.vertices.data(), batch.vertices.size() * sizeof(DrawVertex)));
    return Combine(hash, HashBytes(batch.indices.data(), batch.indices.size() * sizeof(int)));
}

// Rounds outwards before adding the margin: x from 1.5 to 3.2 with margin 1 gives left 0 and right
// 5, so width 5.
RectInt Around(float x0, float y0, float x1, float y1, int margin) {
    const int left = static_cast<int>(std::floor(x0)) - margin,
              bottom = static_cast<int>(std::floor(y0)) - margin;
    const int right = static_cast<int>(std::ceil(x1)) + margin,
              top = static_cast<int>(std::ceil(y1)) + margin;
    return {left, bottom, right - left, top - bottom};
}

template <class Vertices>
RectInt BoundsOf(const Vertices& vertices, int margin) {
    // The limits start inverted so that the first vertex sets them all. There must be at least one
    // vertex, as these starting values do not fit in an int.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const DrawVertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return Around(x0, y0, x1, y1, margin);
}

// Accepts only the index pattern that AddQuad writes, with all four vertices in range, so that the
// caller may read v[0] to v[3].
bool IsQuadAt(const DrawBatch& batch, std::size_t first) {
    const int* i = batch.indices.data() + first;
    const int b = i[0];
    return i[1] == b + 1 && i[2] == b + 2 && i[3] == b && i[4] == b + 2 && i[5] == b + 3 && b >= 0 &&
           static_cast<std::size_t>(b) + 3 < batch.vertices.size();
}

// Where texture pixels `region` land on screen through one quad: the quad's texture coordinates map
// to its corners by one affine map, taken from three of them. Linear filtering blends each texel into
// the screen pixels within a texel of it, which a magnified quad shows many pixels wide, so the region
// grows by a texel before it is mapped.
std::optional<RectInt> OnScreen(const DrawVertex* v, RectInt texels, int textureWidth, int textureHeight) {
    const Vector2 a = v[0].uv, du = v[1].uv - a, dv = v[3].uv - a;
    const float det = du.x * dv.y - du.y * dv.x;
    // Texture coordinates that span no area, such as four equal ones, cannot be inverted; the
    // caller then damages the whole batch.
    if (std::abs(det) < 1e-12f)
        return std::nullopt;
    const RectInt region{texels.x - 1, texels.y - 1, texels.width + 2, texels.height + 2};
    const float u0 = static_cast<float>(region.x) / static_cast<float>(textureWidth);
    const float u1 = static_cast<float>(region.xMax()) / static_cast<float>(textureWidth);
    const float t0 = static_cast<float>(region.y) / static_cast<float>(textureHeight);
    const float t1 = static_cast<float>(region.yMax()) / static_cast<float>(textureHeight);
    const Vector2 ex = v[1].position - v[0].position, ey = v[3].position - v[0].position;
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector2 uv : {Vector2{u0, t0}, Vector2{u1, t0}, Vector2{u1, t1}, Vector2{u0, t1}}) {
        const Vector2 d = uv - a;
        // Solves d = du * s + dv * t for the position within the quad. For a 10-texel texture
        // shown 100 pixels wide from x = 0, a change to texel 3 grows to the span 2 to 5, so s
        // runs from 0.2 to 0.5, x from 20 to 50, and the margin makes it 18 to 52.
        const float s = (d.x * dv.y - d.y * dv.x) / det, t = (du.x * d.y - du.y * d.x) / det;
        const Vector2 p = v[0].position + ex * s + ey * t;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Around(x0, y0, x1, y1, FilterMargin);
}

} // namespace

RectInt FrameDamage::BatchBounds(const DrawBatch& batch) {
    if (batch.indices.empty() || batch.vertices.empty())
        return {};
    const RectInt bounds = BoundsOf(batch.vertices, 1);
    return batch.clip ? RectInt::Intersect(bounds, *batch.clip) : bounds;
}

std::vector<FrameDamage::Item> FrameDamage::Describe(const DrawList& list, RectInt screen) {
    std::vector<Item> items;
    items.reserve(list.Batches().size());
    for (const DrawBatch& batch : list.Batches()) {
        const RectInt bounds = RectInt::Intersect(BatchBounds(batch), screen);
        // A batch that shows nothing on screen is left out, so item positions need not match batch
        // positions in the list.
        if (!batch.indices.empty() && !bounds.Empty())
            items.push_back({HashBatch(batch), bounds});
    }
    return items;
}

void FrameDamage::AddTextureChanges(const DrawBatch& batch, const std::vector<RectInt>& regions,
                                    std::vector<RectInt>& damage) {
    const RectInt bounds = BatchBounds(batch);
    // Indices that do not come in sixes cannot all be quads, so the whole batch counts as changed.
    if (batch.indices.size() % 6 != 0) {
        damage.push_back(bounds);
        return;
    }
    for (std::size_t first = 0; first < batch.indices.size(); first += 6) {
        const DrawVertex* v = batch.vertices.data() + batch.indices[first];
        for (RectInt region : regions) {
            std::optional<RectInt> area =
                IsQuadAt(batch, first) ? OnScreen(v, region, batch.texture->Width(), batch.texture->Height())
                                       : std::nullopt;
            if (!area) {
                damage.push_back(bounds);
                return;
            }
            // The changed texels may lie outside the part of the texture this quad shows, and the
            // affine map would put them beside it; cutting to the quad drops them.
            const RectInt quad = RectInt::Intersect(BoundsOf(std::span(v, 4), 1), bounds);
            const RectInt changed = RectInt::Intersect(*area, quad);
            if (!changed.Empty())
                damage.push_back(changed);
        }
    }
}

std::vector<RectInt> FrameDamage::Compare(const DrawList& list, int width, int height,
                                          const TextureChanges& changes) {
    const RectInt screen{0, 0, width, height};
    std::vector<Item> items = Describe(list, screen);
    const bool wasValid = valid_ && width == width_ && height == height_;
    // The new items are stored even when the whole frame is returned, so that the next call has
    // something to compare with.
    std::vector<Item> last = std::exchange(last_, items);
    width_ = width;
    height_ = height;
    valid_ = true;
    if (!wasValid)
        return {screen};

    // Batches are matched in order: a pixel outside every unmatched batch is covered by the same
    // batches, in the same order, as last frame.
    std::unordered_map<std::size_t, std::vector<std::size_t>> earlier;
    for (std::size_t j = last.size(); j-- > 0;)
        earlier[last[j].hash].push_back(j); // latest first, taken from the back
    std::vector<bool> matched(last.size(), false);
    std::vector<RectInt> damage;
    // The first of last frame's items that may still be matched; it only rises, which keeps the
    // pairs in order. With A, B, C before and A, C, B now, A and C find partners, next becomes 3,
    // and B at position 1 is discarded, so B is damaged at its old and new bounds.
    std::size_t next = 0;
    for (const Item& item : items) {
        auto it = earlier.find(item.hash);
        std::vector<std::size_t>* candidates = it == earlier.end() ? nullptr : &it->second;
        while (candidates && !candidates->empty() && candidates->back() < next)
            candidates->pop_back();
        if (candidates && !candidates->empty()) {
            matched[candidates->back()] = true;
            next = candidates->back() + 1;
            candidates->pop_back();
        } else {
            damage.push_back(item.bounds);
        }
    }
    for (std::size_t j = 0; j < last.size(); ++j)
        if (!matched[j])
            damage.push_back(last[j].bounds);
    if (!changes.empty())
        for (const DrawBatch& batch : list.Batches())
            if (batch.texture && !batch.indices.empty())
                if (auto it = changes.find(batch.texture->Id()); it != changes.end())
                    AddTextureChanges(batch, it->second, damage);
    for (RectInt& rect : damage)
        rect = RectInt::Intersect(rect, screen);
    std::erase_if(damage, [](RectInt r) { return r.Empty(); });
    return MergeRectangles(std::move(damage), MaxRectangles);
}

std::vector<RectInt> MergeRectangles(std::vector<RectInt> rects, std::size_t maxCount) {
    auto area = [](RectInt r) { return static_cast<long long>(r.width) * r.height; };
    if (rects.size() > 8 * maxCount) {
        // A burst of small changes (particles, a scrolled list): their bounds, not a long merge.
        RectInt all = rects.front();
        for (RectInt r : rects)
            all = RectInt::Union(all, r);
        return {all};
    }
    // Overlapping rectangles become one; repeated until none overlap, so no pixel is drawn twice.
    for (bool merged = true; merged;) {
        // The search starts afresh after each merge, because the grown rectangle may now overlap
        // one already passed.
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (!RectInt::Intersect(rects[i], rects[j]).Empty()) {
                    rects[i] = RectInt::Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
    while (rects.size() > maxCount) {
        std::size_t bestI = 0, bestJ = 1;
        long long bestWaste = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // Waste is the area the union adds: two 10 by 10 squares side by side with a gap
                // of 10 waste 300 - 200 = 100 pixels.
                const long long waste =
                    area(RectInt::Union(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        rects[bestI] = RectInt::Union(rects[bestI], rects[bestJ]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
        // The union may overlap a third rectangle, so overlaps are resolved again; each call has
        // fewer rectangles, so this ends.
        return MergeRectangles(std::move(rects), maxCount);
    }
    return rects;
}

} // namespace engine
