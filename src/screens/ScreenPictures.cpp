/*
 * Walks the images and sprite renderers under a root, hidden ones included, and asks each one's
 * texture to release its pixels.
 */
#include "screens/ScreenPictures.h"

#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/UIImage.h"

#include <memory>

namespace tintwell {

namespace {

// The cast passes over a missing texture and any kind other than engine::Texture, leaving those
// untouched.
void Release(const std::shared_ptr<engine::Sprite>& sprite) {
    if (sprite)
        if (auto* texture = dynamic_cast<engine::Texture*>(sprite->GetTexture().get()))
            texture->Release();
}

} // namespace

void ReleaseScreenPictures(const engine::Object& root) {
    for (engine::UIImage* image : root.GetComponentsInChildren<engine::UIImage>(true))
        Release(image->sprite);
    for (engine::SpriteRenderer* renderer : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
        Release(renderer->sprite);
}

} // namespace tintwell
