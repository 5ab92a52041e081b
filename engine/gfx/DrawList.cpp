/*
 * Collects triangles into batches, in the order they are to be drawn.
 */
#include "engine/gfx/DrawList.h"

namespace engine {

void DrawBatch::AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                        Color color) {
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corners[i], uvs[i], color});
    // With 4 vertices already present the indices are 4, 5, 6, 4, 6, 7; FrameDamage recognises
    // quads by this pattern.
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
}

// The reference lasts until the next Begin, which may grow the vector. Only the last batch is
// tried, so the drawing order is kept.
DrawBatch& DrawList::Begin(const TextureBase* texture, std::optional<RectInt> clip, BlendMode blend) {
    // Consecutive draws with the same texture, clip and blend share a batch.
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        if (last.texture == texture && last.clip == clip && last.blend == blend)
            return last;
    }
    batches_.push_back({texture, {}, {}, clip, blend});
    return batches_.back();
}

void DrawList::Retarget(const std::unordered_map<const TextureBase*, const TextureBase*>& replacements) {
    for (DrawBatch& batch : batches_)
        if (auto found = replacements.find(batch.texture); found != replacements.end())
            batch.texture = found->second;
}

} // namespace engine
