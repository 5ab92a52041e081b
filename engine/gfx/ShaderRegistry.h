#pragma once

#include "engine/gfx/Shader.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The shaders the app knows, by name; authored assets refer to shaders by these names.
class ShaderRegistry {
public:
    // Registers a shader (a null kernel makes a display-only one) and returns it. A name that is
    // empty or already registered throws std::invalid_argument.
    std::shared_ptr<const Shader> Register(std::string name, std::shared_ptr<const ShaderKernel> kernel);
    // The shader of that exact name, or null.
    std::shared_ptr<const Shader> Find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders_;
};

} // namespace engine
