/*
 * Lends render textures by exact size and takes them back for reuse. A texture moves from the idle
 * list to the lent set and back. The set holds bare addresses, so a lent texture lives through its
 * borrower's shared pointer.
 */
#include "engine/gfx/RenderTexturePool.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

std::shared_ptr<RenderTexture> RenderTexturePool::GetTemporary(int width, int height) {
    auto found = std::find_if(idle_.begin(), idle_.end(), [&](const std::shared_ptr<RenderTexture>& texture) {
        return texture->Width() == width && texture->Height() == height;
    });
    std::shared_ptr<RenderTexture> texture;
    if (found == idle_.end()) {
        texture = std::make_shared<RenderTexture>(width, height);
    } else {
        // The move leaves a null pointer in the slot, so it must be erased before the next search
        // dereferences it.
        texture = std::move(*found);
        idle_.erase(found);
    }
    lent_.insert(texture.get());
    return texture;
}

void RenderTexturePool::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture)
        return;
    if (lent_.erase(texture.get()) == 0) {
        Log::Warning("RenderTexturePool: refused a texture it did not lend or that was already returned");
        return;
    }
    idle_.push_back(texture);
}

void RenderTexturePool::Clear() {
    idle_.clear();
}

} // namespace engine
