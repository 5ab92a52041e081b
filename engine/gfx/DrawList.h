#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/TextureBase.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

// A vertex in screen pixels (origin bottom-left, y up) with texture coordinates (0..1, v up).
struct DrawVertex {
    Vector2 position;
    Vector2 uv;
    Color color = Color::White();
};

enum class BlendMode { Alpha, Additive };

// Triangles sharing one texture (none: flat colour), already in back-to-front order.
struct DrawBatch {
    const TextureBase* texture = nullptr;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::optional<RectInt> clip; // screen pixels, bottom-left origin
    BlendMode blend = BlendMode::Alpha;

    // Appends a quad given by its corners in order: bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color);
};

// What one frame draws, back to front. Sprites of the cameras come first, then the UI canvases.
class DrawList {
public:
    DrawBatch& Begin(const TextureBase* texture, std::optional<RectInt> clip = std::nullopt,
                     BlendMode blend = BlendMode::Alpha);
    const std::vector<DrawBatch>& Batches() const { return batches_; }
    void Clear() { batches_.clear(); }
    // Every batch drawn from a texture that `replacements` names draws from its replacement instead.
    void Retarget(const std::unordered_map<const TextureBase*, const TextureBase*>& replacements);

private:
    std::vector<DrawBatch> batches_;
};

} // namespace engine
