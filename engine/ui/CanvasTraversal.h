#pragma once

#include "engine/gfx/TextureBase.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Object;
class RectTransform;

// Visits the active, enabled graphics of a root canvas in drawing order (tree order: parents before
// children, siblings in order), each with the clip of the masks above it and its depth (its position in
// that order). Subtrees clipped away entirely are skipped.
namespace CanvasTraversal {
using Visitor = std::function<void(const Graphic& graphic, const std::optional<RectInt>& clip, int depth)>;
void ForEachGraphic(const Canvas& canvas, const Visitor& visit);

// The canvas's graphics and masks in drawing order, found by walking its tree once and kept while
// the scene's tree version stays, so a frame visits them without walking the tree again.
struct Plan {
    struct Step {
        const Graphic* graphic = nullptr;    // a graphic to visit, or else
        const RectTransform* mask = nullptr; // a mask that clips the steps up to `end`
        std::size_t end = 0;
    };
    const Object* root = nullptr;
    std::uint64_t treeVersion = 0;
    std::vector<Step> steps;
};
} // namespace CanvasTraversal

} // namespace engine
