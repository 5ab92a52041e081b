#pragma once

#include "engine/gfx/TextureBase.h"

#include <functional>
#include <optional>

namespace engine {

class Canvas;
class Graphic;

// Visits the active, enabled graphics of a root canvas in drawing order (tree order: parents before
// children, siblings in order), each with the clip of the masks above it and its depth (its position in
// that order). Subtrees clipped away entirely are skipped.
namespace CanvasTraversal {
using Visitor = std::function<void(const Graphic& graphic, const std::optional<RectInt>& clip, int depth)>;
void ForEachGraphic(const Canvas& canvas, const Visitor& visit);
} // namespace CanvasTraversal

} // namespace engine
