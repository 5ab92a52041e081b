#pragma once

#include "engine/gfx/RenderTexture.h"

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

namespace engine {

// Temporary render textures by size. A released texture is handed out again for the same size, its
// tiles kept, so a pass per drawn point allocates nothing after the first. The contents of a
// temporary are whatever its last user left: callers write every pixel they read.
class RenderTexturePool {
public:
    std::shared_ptr<RenderTexture> GetTemporary(int width, int height);
    // Returns a texture to the pool. Null is ignored; a texture this pool did not lend, or one
    // already returned, is refused with a logged warning.
    void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Frees every idle texture; lent ones stay with their users.
    void Clear();

    std::size_t IdleCount() const { return idle_.size(); }
    std::size_t LentCount() const { return lent_.size(); }

private:
    std::vector<std::shared_ptr<RenderTexture>> idle_;
    std::unordered_set<const RenderTexture*> lent_;
};

} // namespace engine
