#pragma once

#include "engine/gfx/ShaderKernel.h"

#include <memory>
#include <string>

namespace engine {

// A named shader. Its kernel runs its first pass; a display-only shader (one the sprite renderer
// interprets by name) has none.
class Shader {
public:
    Shader(std::string name, std::shared_ptr<const ShaderKernel> kernel);

    const std::string& Name() const { return name_; }
    // Null for a display-only shader.
    const ShaderKernel* Kernel() const { return kernel_.get(); }

private:
    std::string name_;
    std::shared_ptr<const ShaderKernel> kernel_;
};

} // namespace engine
