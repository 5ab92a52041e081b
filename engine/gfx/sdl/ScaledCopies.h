#pragma once

#include "engine/gfx/sdl/TintedBlend.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

// Stretched copies of texture rectangles at the size they are drawn, for the software frame. Every
// pixel of a copy is sampled from where it lies in the whole stretch, never from a clipped part, so
// redrawing any part of the screen gives exactly the pixels a whole redraw gives; drawing is then a
// plain blend. A copy holds only its window, the part of the stretch that lies on the frame: a page
// magnified six times costs what the screen shows of it, not thirty-six times its pixels. A copy
// follows its texture: changed regions are resampled, not the whole copy.
class ScaledCopies {
public:
    struct Key {
        std::uint64_t texture;
        SDL_Rect source;   // top-down texture pixels
        int width, height; // the whole stretch
        int flip;          // SDL_RendererFlip bits
        bool linear;
        SDL_Rect window; // the part of the stretch the copy holds, in the stretch's pixels
        friend bool operator==(const Key& a, const Key& b) {
            auto same = [](const SDL_Rect& p, const SDL_Rect& q) {
                return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
            };
            return a.texture == b.texture && same(a.source, b.source) && a.width == b.width &&
                   a.height == b.height && a.flip == b.flip && a.linear == b.linear &&
                   same(a.window, b.window);
        }
    };

    ScaledCopies() = default;
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // Where a copy's texels come from: the texture's RGBA32 pixels of row `y` (top-down), columns x
    // to x + width; the pointer need last only until the next call.
    using Rows = std::function<const std::uint8_t*(int y, int x, int width)>;
    // Rows of a surface holding the texture's pixels.
    static Rows RowsOf(const SDL_Surface& pixels);
    // Every RGBA texel of the row equals its first.
    static bool UniformRow(const std::uint8_t* texels, int width);

    // The copy of the texture whose rows these are for `key`, window.w × window.h pixels, current in
    // `area` (window pixels; the whole window without one): a copy is sampled part by part as it is
    // drawn, so a frame composed in parts, or a damaged rectangle, samples only what it shows.
    SDL_Surface* Get(const Key& key, const Rows& rows, std::optional<SDL_Rect> area = std::nullopt);
    // For a stretch of a texture whose rows are each of one colour (a vertical gradient): writes the
    // pixels its copy would hold straight into `frame`, where the copy's window placed at `at` meets
    // `shown` (both frame pixels), with no copy made. The pixels are the copy's, which are opaque when the
    // texture is.
    static void FillRows(const Key& key, const Rows& rows, SDL_Surface& frame, SDL_Rect at, SDL_Rect shown);
    // Draws the stretch of `key` sampled from the nearest texel straight into `frame`: the window
    // pixels `area` land with their top-left at `at`, blended as `tint` says. For the frames of a
    // pinch, each at a new size: a copy made for one of them would never be drawn again.
    void BlendNearest(const Key& key, const Rows& rows, SDL_Rect area, SDL_Surface& frame, SDL_Point at,
                      const Tint& tint);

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
    // A copy's pixels, which a copy made in the next frame may take over.
    struct Pixels {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t size = 0;
    };
    struct Copy {
        // Over memory of its own, left unwritten until sampled: a page's copies are several
        // megabytes, and zeroing them would cost the frame they are first drawn in.
        Pixels pixels;
        SDL_Surface* surface = nullptr;
        std::vector<SDL_Rect> unsampled; // window pixels not sampled since made or since their texels changed
        bool used = true;
    };

    // Pixels of at least `size` bytes: those of a copy swept at the last Sweep when one fits (a pinch
    // makes copies of new sizes at every frame, and fresh memory costs a page fault per 4 KiB).
    Pixels TakePixels(std::size_t size);

    static void Resample(const Key& key, const Rows& rows, SDL_Surface* into, SDL_Rect area);
    static SDL_Rect Affected(const Key& key, SDL_Rect sourceRegion);

    std::unordered_map<Key, Copy, KeyHash> copies_;
    std::vector<Pixels> swept_; // pixels of the copies the last Sweep freed; the next one lets them go
    // BlendNearest's, kept from one call to the next so that a frame allocates nothing.
    std::vector<int> nearestColumns_;
    std::vector<std::uint32_t> nearestTexels_;
};

} // namespace engine
