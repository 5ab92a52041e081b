#pragma once

#include "engine/gfx/ShaderRegistry.h"

#include <string_view>

namespace tintwell {

// The shaders of the painting engine, by the names the authored data uses.
namespace PaintingShaders {

// The sprite shader of the paint board's parts: display only. A part shows the texture in the
// material's "_RenderTexture" (the paint layer) at its own sprite coordinates, inside its shape.
constexpr std::string_view PaintLayerSprite = "Tintwell/PaintLayerSprite";

// Registers "Tintwell/BrushDraw" and the paint-layer sprite shader.
void Register(engine::ShaderRegistry& registry);

} // namespace PaintingShaders

} // namespace tintwell
