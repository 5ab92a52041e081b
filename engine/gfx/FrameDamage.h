#pragma once

#include "engine/gfx/DrawList.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// Texture pixels changed since the last composed frame, by texture id.
using TextureChanges = std::unordered_map<std::uint64_t, std::vector<RectInt>>;

// Which parts of the screen a frame must redraw, given the frame composed before it: where a batch
// appears, goes, moves or changes, and where a texture that stayed changed its pixels. Everything
// outside those rectangles is the same as last frame, so a backend that keeps its frame redraws
// only them.
class FrameDamage {
public:
    static constexpr int MaxRectangles = 8;

    // The rectangles (screen pixels, bottom-left origin) that differ from the last frame given;
    // none when nothing changed, the whole frame after Invalidate or a change of size. Remembers
    // this frame for the next call.
    std::vector<RectInt> Compare(const DrawList& list, int width, int height, const TextureChanges& changes);
    // The next Compare gives the whole frame (the frame's pixels were lost or are unknown).
    void Invalidate() { valid_ = false; }

    // Bounds of the batch's triangles on screen, widened by a pixel for filtering and cut to its clip.
    static RectInt BatchBounds(const DrawBatch& batch);

private:
    struct Item {
        std::size_t hash;
        RectInt bounds;
    };

    static std::vector<Item> Describe(const DrawList& list, RectInt screen);
    static void AddTextureChanges(const DrawBatch& batch, const std::vector<RectInt>& regions,
                                  std::vector<RectInt>& damage);

    std::vector<Item> last_;
    int width_ = 0;
    int height_ = 0;
    bool valid_ = false;
};

// Merges overlapping rectangles and then the pairs that waste least until at most `maxCount` remain.
std::vector<RectInt> MergeRectangles(std::vector<RectInt> rects, std::size_t maxCount);

} // namespace engine
