#include "engine/gfx/sdl/TintedBlend.h"

#include <cstring>

namespace engine {

void BlendTintedCopy(const SDL_Surface& from, SDL_Rect source, SDL_Surface& frame, SDL_Point to,
                     SDL_Rect clip, const Tint& tint) {
    // The source rectangle within its surface, then where it lands within the frame and the clip.
    const SDL_Rect within{0, 0, from.w, from.h};
    SDL_Rect kept{};
    if (!SDL_IntersectRect(&source, &within, &kept))
        return;
    to.x += kept.x - source.x;
    to.y += kept.y - source.y;
    const SDL_Rect frameRect{0, 0, frame.w, frame.h};
    SDL_Rect area{};
    const SDL_Rect landed{to.x, to.y, kept.w, kept.h};
    if (!SDL_IntersectRect(&frameRect, &clip, &area) || !SDL_IntersectRect(&area, &landed, &area))
        return;
    for (int y = 0; y < area.h; ++y) {
        const auto* in = static_cast<const std::uint8_t*>(from.pixels) +
                         static_cast<std::ptrdiff_t>(kept.y + area.y - to.y + y) * from.pitch +
                         static_cast<std::ptrdiff_t>(kept.x + area.x - to.x) * 4;
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame.pixels) +
                                                     static_cast<std::ptrdiff_t>(area.y + y) * frame.pitch) +
                    area.x;
        for (int x = 0; x < area.w; ++x) {
            std::uint32_t texel;
            std::memcpy(&texel, in + static_cast<std::ptrdiff_t>(x) * 4, 4);
            BlendTinted(texel, out[x], tint);
        }
    }
}

} // namespace engine
