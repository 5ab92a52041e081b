/*
 * Setting a texture goes through the header's Set, which raises the revision, and reading one goes
 * through Get, which ends in ThrowNotA if the slot holds another kind.
 */
#include "engine/gfx/Material.h"

#include <stdexcept>

namespace engine {

Material::Material(std::shared_ptr<const engine::Shader> shader) : shader_(std::move(shader)) {
    if (!shader_)
        throw std::invalid_argument("a material needs a shader");
}

// `kind` completes the word "a", so it starts with a space or with "n": " texture" gives "is not a
// texture", "n integer" gives "is not an integer".
void Material::ThrowNotA(PropertyId id, const char* kind) const {
    throw std::invalid_argument("material property \"" + std::string(id.Name()) + "\" of shader \"" +
                                shader_->Name() + "\" is not a" + kind);
}

void Material::SetTexture(PropertyId name, std::shared_ptr<TextureBase> texture) {
    Set(name, std::move(texture));
}

std::shared_ptr<TextureBase> Material::GetTexture(PropertyId name) const {
    return Get<std::shared_ptr<TextureBase>>(name, " texture");
}

bool Material::HasProperty(PropertyId name) const {
    return Find(name) != nullptr;
}

namespace {
// Built on first use, so the name is looked up in the registry once.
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
