#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/PropertyId.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/TextureBase.h"

#include <cstdint>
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

    void SetInt(PropertyId name, int value);
    void SetFloat(PropertyId name, float value);
    void SetVector(PropertyId name, Vector4 value);
    void SetTexture(PropertyId name, std::shared_ptr<TextureBase> texture);
    int GetInt(PropertyId name) const;
    float GetFloat(PropertyId name) const;
    Vector4 GetVector(PropertyId name) const;
    std::shared_ptr<TextureBase> GetTexture(PropertyId name) const;
    // The texture without taking a share of it, for a kernel that reads it at every pass: valid while
    // the material holds it, that is until the next Set changes Revision().
    const TextureBase* TextureAt(PropertyId name) const;
    bool HasProperty(PropertyId name) const;

    // The "_MainTex" texture property.
    void SetMainTexture(std::shared_ptr<TextureBase> texture);
    std::shared_ptr<TextureBase> MainTexture() const;

    // Higher after every Set: what was read from the material stays true while this stays.
    std::uint64_t Revision() const { return revision_; }

private:
    // Indexed by property number, the monostate where a property was never set: a kernel reads every
    // property on every pass.
    using Slot = std::variant<std::monostate, int, float, Vector4, std::shared_ptr<TextureBase>>;

    // Null when the property was never set.
    const Slot* Find(PropertyId id) const;
    template <typename T>
    void Set(PropertyId id, T value);
    // Null when the property was never set; throws when it was set as another kind.
    template <typename T>
    const T* Typed(PropertyId id, const char* kind) const;
    template <typename T>
    T Get(PropertyId id, const char* kind) const;
    [[noreturn]] void ThrowNotA(PropertyId id, const char* kind) const;

    std::shared_ptr<const engine::Shader> shader_;
    std::vector<Slot> slots_;
    std::uint64_t revision_ = 0;
};

// Inline: a brush sets and its kernel reads a dozen properties at every drawn point.

template <typename T>
void Material::Set(PropertyId id, T value) {
    const auto index = static_cast<std::size_t>(id.Value());
    if (index >= slots_.size())
        slots_.resize(index + 1);
    slots_[index] = std::move(value);
    ++revision_;
}

inline const Material::Slot* Material::Find(PropertyId id) const {
    const auto index = static_cast<std::size_t>(id.Value());
    if (index >= slots_.size() || std::holds_alternative<std::monostate>(slots_[index]))
        return nullptr;
    return &slots_[index];
}

template <typename T>
const T* Material::Typed(PropertyId id, const char* kind) const {
    const Slot* slot = Find(id);
    if (!slot)
        return nullptr;
    if (const T* value = std::get_if<T>(slot))
        return value;
    ThrowNotA(id, kind);
}

template <typename T>
T Material::Get(PropertyId id, const char* kind) const {
    const T* value = Typed<T>(id, kind);
    return value ? *value : T{};
}

inline void Material::SetInt(PropertyId name, int value) {
    Set(name, value);
}
inline void Material::SetFloat(PropertyId name, float value) {
    Set(name, value);
}
inline void Material::SetVector(PropertyId name, Vector4 value) {
    Set(name, value);
}
inline int Material::GetInt(PropertyId name) const {
    return Get<int>(name, "n integer");
}
inline float Material::GetFloat(PropertyId name) const {
    return Get<float>(name, " float");
}
inline Vector4 Material::GetVector(PropertyId name) const {
    return Get<Vector4>(name, " vector");
}
inline const TextureBase* Material::TextureAt(PropertyId name) const {
    const auto* texture = Typed<std::shared_ptr<TextureBase>>(name, " texture");
    return texture ? texture->get() : nullptr;
}

} // namespace engine
