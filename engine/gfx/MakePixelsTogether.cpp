#include "engine/gfx/MakePixelsTogether.h"

#include "engine/core/ParallelFor.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

void MakePixelsTogether(std::span<const TextureBase* const> textures,
                        const std::function<void()>& meanwhile) {
    std::vector<const Texture*> pending;
    for (const TextureBase* texture : textures)
        if (const Texture* image = texture->As<Texture>(); image && !image->IsDecoded())
            pending.push_back(image);
    // The largest first, so that no thread is left with a large one at the end; each once.
    std::ranges::sort(pending, std::greater<>(), [](const Texture* texture) {
        return std::pair(static_cast<long long>(texture->Width()) * texture->Height(), texture);
    });
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    ParallelFor(
        pending.size(), [&](std::size_t i) { pending[i]->Pixels(); }, meanwhile);
}

} // namespace engine
