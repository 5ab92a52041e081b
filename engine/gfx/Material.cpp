#include "engine/gfx/Material.h"

#include <stdexcept>

namespace engine {

Material::Material(std::shared_ptr<const engine::Shader> shader) : shader_(std::move(shader)) {
    if (!shader_)
        throw std::invalid_argument("a material needs a shader");
}

template <typename T>
void Material::Set(PropertyId id, T value) {
    const auto index = static_cast<std::size_t>(id.Value());
    if (index >= slots_.size())
        slots_.resize(index + 1);
    slots_[index] = std::move(value);
    ++revision_;
}

const Material::Slot* Material::Find(PropertyId id) const {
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
    throw std::invalid_argument("material property \"" + std::string(id.Name()) + "\" of shader \"" +
                                shader_->Name() + "\" is not a" + kind);
}

template <typename T>
T Material::Get(PropertyId id, const char* kind) const {
    const T* value = Typed<T>(id, kind);
    return value ? *value : T{};
}

void Material::SetInt(PropertyId name, int value) {
    Set(name, value);
}
void Material::SetFloat(PropertyId name, float value) {
    Set(name, value);
}
void Material::SetVector(PropertyId name, Vector4 value) {
    Set(name, value);
}
void Material::SetTexture(PropertyId name, std::shared_ptr<TextureBase> texture) {
    Set(name, std::move(texture));
}

int Material::GetInt(PropertyId name) const {
    return Get<int>(name, "n integer");
}
float Material::GetFloat(PropertyId name) const {
    return Get<float>(name, " float");
}
Vector4 Material::GetVector(PropertyId name) const {
    return Get<Vector4>(name, " vector");
}
std::shared_ptr<TextureBase> Material::GetTexture(PropertyId name) const {
    return Get<std::shared_ptr<TextureBase>>(name, " texture");
}
const TextureBase* Material::TextureAt(PropertyId name) const {
    const auto* texture = Typed<std::shared_ptr<TextureBase>>(name, " texture");
    return texture ? texture->get() : nullptr;
}

bool Material::HasProperty(PropertyId name) const {
    return Find(name) != nullptr;
}

namespace {
const PropertyId& MainTextureId() {
    static const PropertyId id(Material::MainTextureProperty);
    return id;
}
} // namespace

void Material::SetMainTexture(std::shared_ptr<TextureBase> texture) {
    SetTexture(MainTextureId(), std::move(texture));
}
std::shared_ptr<TextureBase> Material::MainTexture() const {
    return GetTexture(MainTextureId());
}

} // namespace engine
