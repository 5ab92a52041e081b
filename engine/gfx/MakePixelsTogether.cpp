#include "engine/gfx/MakePixelsTogether.h"

#include "engine/core/ParallelFor.h"
#include "engine/gfx/TextureBase.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

void MakePixelsTogether(std::span<const TextureBase* const> textures,
                        const std::function<void()>& meanwhile) {
    std::vector<const TextureBase*> pending;
    for (const TextureBase* texture : textures)
        if (texture->PixelsPending())
            pending.push_back(texture);
    // The largest first, so that no thread is left with a large one at the end; each once.
    std::ranges::sort(pending, std::greater<>(), [](const TextureBase* texture) {
        return std::pair(static_cast<long long>(texture->Width()) * texture->Height(), texture);
    });
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    ParallelFor(
        pending.size(), [&](std::size_t i) { pending[i]->MakePixels(); }, meanwhile);
}

} // namespace engine
