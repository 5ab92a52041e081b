/*
 * Keeps shared, immutable shaders in a map by name. Register refuses a name already present, so a
 * registered name is never rebound to another shader.
 */
#include "engine/gfx/ShaderRegistry.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<const Shader> ShaderRegistry::Register(std::string name,
                                                       std::shared_ptr<const ShaderKernel> kernel) {
    if (name.empty())
        throw std::invalid_argument("a shader needs a name");
    if (shaders_.contains(name))
        throw std::invalid_argument("shader \"" + name + "\" is already registered");
    // The name is copied here because the next line moves it into the map key.
    auto shader = std::make_shared<const Shader>(name, std::move(kernel));
    shaders_.emplace(std::move(name), shader);
    return shader;
}

std::shared_ptr<const Shader> ShaderRegistry::Find(std::string_view name) const {
    auto found = shaders_.find(name);
    return found == shaders_.end() ? nullptr : found->second;
}

} // namespace engine
