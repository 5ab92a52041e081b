#pragma once

#include <SDL.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// Stretched copies of texture rectangles at the size they are drawn, for the software frame. Every
// pixel of a copy is sampled from where it lies in the whole stretch, never from a clipped part, so
// redrawing any part of the screen gives exactly the pixels a whole redraw gives; drawing is then a
// plain blend. A copy follows its texture: changed regions are resampled, not the whole copy.
class ScaledCopies {
public:
    struct Key {
        std::uint64_t texture;
        SDL_Rect source; // top-down texture pixels
        int width, height;
        int flip; // SDL_RendererFlip bits
        bool linear;
        friend bool operator==(const Key& a, const Key& b) {
            return a.texture == b.texture && a.source.x == b.source.x && a.source.y == b.source.y &&
                   a.source.w == b.source.w && a.source.h == b.source.h && a.width == b.width &&
                   a.height == b.height && a.flip == b.flip && a.linear == b.linear;
        }
    };

    ScaledCopies() = default;
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The copy of `pixels` (the texture's RGBA32 pixels, top-down) for `key`, current.
    SDL_Surface* Get(const Key& key, SDL_Surface* pixels);
    // The texture's pixels changed in `region` (top-down).
    void Changed(std::uint64_t texture, SDL_Rect region);
    void Forget(std::uint64_t texture);
    // Keeps the copy for `key` through the next Sweep.
    void Keep(const Key& key);
    // Frees the copies not asked for or kept since the last Sweep.
    void Sweep();

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        SDL_Surface* surface = nullptr;
        std::vector<SDL_Rect> stale; // source regions changed since it was sampled
        bool used = true;
    };

    static void Resample(const Key& key, SDL_Surface* pixels, SDL_Surface* into, SDL_Rect area);
    static SDL_Rect Affected(const Key& key, SDL_Rect sourceRegion);

    std::unordered_map<Key, Copy, KeyHash> copies_;
};

} // namespace engine
