#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/TextureBase.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A shader plus named properties. A property keeps the last value it was given until it is set
// again. Reading a property that was never set gives the kind's zero (0, 0.0f, a zero vector, no
// texture); reading one that was set as another kind throws std::invalid_argument, because that is
// a mistake in the caller, never a value to guess at.
class Material {
public:
    static constexpr std::string_view MainTextureProperty = "_MainTex";

    // A null shader throws std::invalid_argument.
    explicit Material(std::shared_ptr<const engine::Shader> shader);

    const std::shared_ptr<const engine::Shader>& Shader() const { return shader_; }

    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vector4 value);
    void SetTexture(std::string_view name, std::shared_ptr<TextureBase> texture);
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    std::shared_ptr<TextureBase> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // The "_MainTex" texture property.
    void SetMainTexture(std::shared_ptr<TextureBase> texture);
    std::shared_ptr<TextureBase> MainTexture() const;

private:
    using Value = std::variant<int, float, Vector4, std::shared_ptr<TextureBase>>;

    // A material has a handful of properties and a kernel reads them all on every pass: a flat
    // list searched by a hash of the name beats a tree of long string keys.
    struct Property {
        std::size_t hash;
        std::string name;
        Value value;
    };

    // properties_.size() when there is none of that name.
    std::size_t IndexOf(std::string_view name, std::size_t hash) const;
    const Property* Find(std::string_view name) const;
    void Set(std::string_view name, Value value);
    template <typename T>
    T Get(std::string_view name, const char* kind) const;

    std::shared_ptr<const engine::Shader> shader_;
    std::vector<Property> properties_;
};

} // namespace engine
