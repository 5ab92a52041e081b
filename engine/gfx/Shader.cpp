/*
 * Moves a name and an optional kernel into a shader.
 */
#include "engine/gfx/Shader.h"

namespace engine {

Shader::Shader(std::string name, std::shared_ptr<const ShaderKernel> kernel)
    : name_(std::move(name)), kernel_(std::move(kernel)) {}

} // namespace engine
