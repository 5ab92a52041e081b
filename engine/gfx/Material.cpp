#include "engine/gfx/Material.h"

#include <stdexcept>

namespace engine {

Material::Material(std::shared_ptr<const engine::Shader> shader) : shader_(std::move(shader)) {
    if (!shader_)
        throw std::invalid_argument("a material needs a shader");
}

void Material::Set(std::string_view name, Value value) {
    auto found = properties_.find(name);
    if (found == properties_.end())
        properties_.emplace(std::string(name), std::move(value));
    else
        found->second = std::move(value);
}

template <typename T>
T Material::Get(std::string_view name, const char* kind) const {
    auto found = properties_.find(name);
    if (found == properties_.end())
        return T{};
    if (const T* value = std::get_if<T>(&found->second))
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
    return properties_.contains(name);
}

void Material::SetMainTexture(std::shared_ptr<TextureBase> texture) {
    SetTexture(MainTextureProperty, std::move(texture));
}
std::shared_ptr<TextureBase> Material::MainTexture() const {
    return GetTexture(MainTextureProperty);
}

} // namespace engine
