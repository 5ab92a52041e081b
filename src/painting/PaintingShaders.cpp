/*
 * Registers the painting shaders by name: the brush shader with its kernel, the layer's sprite
 * shader with a null one.
 */
#include "painting/PaintingShaders.h"

#include "painting/BrushDrawKernel.h"

#include <memory>
#include <string>

namespace tintwell::PaintingShaders {

void Register(engine::ShaderRegistry& registry) {
    registry.Register(std::string(BrushDrawKernel::ShaderName), std::make_shared<BrushDrawKernel>());
    registry.Register(std::string(PaintLayerSprite), nullptr);
}

} // namespace tintwell::PaintingShaders
