#include "engine/gfx/Material.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

// Enough to tell a material's few names apart without reading all of each; a match is still
// compared in full. Property names share prefixes ("_Brush...") and differ at the ends.
std::size_t HashOf(std::string_view name) {
    if (name.empty())
        return 0;
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, name.data(), std::min<std::size_t>(name.size(), sizeof head));
    if (name.size() > sizeof tail)
        std::memcpy(&tail, name.data() + name.size() - sizeof tail, sizeof tail);
    return static_cast<std::size_t>((head * 0x9E3779B97F4A7C15ull) ^ (tail + name.size()));
}

} // namespace

Material::Material(std::shared_ptr<const engine::Shader> shader) : shader_(std::move(shader)) {
    if (!shader_)
        throw std::invalid_argument("a material needs a shader");
}

std::size_t Material::IndexOf(std::string_view name, std::size_t hash) const {
    for (std::size_t i = 0; i < properties_.size(); ++i)
        if (properties_[i].hash == hash && properties_[i].name == name)
            return i;
    return properties_.size();
}

const Material::Property* Material::Find(std::string_view name) const {
    const std::size_t i = IndexOf(name, HashOf(name));
    return i < properties_.size() ? &properties_[i] : nullptr;
}

void Material::Set(std::string_view name, Value value) {
    const std::size_t hash = HashOf(name);
    const std::size_t i = IndexOf(name, hash);
    if (i < properties_.size())
        properties_[i].value = std::move(value);
    else
        properties_.push_back({hash, std::string(name), std::move(value)});
}

template <typename T>
T Material::Get(std::string_view name, const char* kind) const {
    const Property* found = Find(name);
    if (!found)
        return T{};
    if (const T* value = std::get_if<T>(&found->value))
        return *value;
    throw std::invalid_argument("material property \"" + std::string(name) + "\" of shader \"" +
                                shader_->Name() + "\" is not a" + kind);
}

void Material::SetInt(std::string_view name, int value) {
    Set(name, value);
}
void Material::SetFloat(std::string_view name, float value) {
    Set(name, value);
}
void Material::SetVector(std::string_view name, Vector4 value) {
    Set(name, value);
}
void Material::SetTexture(std::string_view name, std::shared_ptr<TextureBase> texture) {
    Set(name, std::move(texture));
}

int Material::GetInt(std::string_view name) const {
    return Get<int>(name, "n integer");
}
float Material::GetFloat(std::string_view name) const {
    return Get<float>(name, " float");
}
Vector4 Material::GetVector(std::string_view name) const {
    return Get<Vector4>(name, " vector");
}
std::shared_ptr<TextureBase> Material::GetTexture(std::string_view name) const {
    return Get<std::shared_ptr<TextureBase>>(name, " texture");
}

bool Material::HasProperty(std::string_view name) const {
    return Find(name) != nullptr;
}

void Material::SetMainTexture(std::shared_ptr<TextureBase> texture) {
    SetTexture(MainTextureProperty, std::move(texture));
}
std::shared_ptr<TextureBase> Material::MainTexture() const {
    return GetTexture(MainTextureProperty);
}

} // namespace engine
