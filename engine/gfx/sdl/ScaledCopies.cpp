#include "engine/gfx/sdl/ScaledCopies.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Where the centre of copy pixel `i` of `size` falls in a source span of `sourceSize`, in source
// pixels, and the first of the two texels it blends with its weight (0..256) for the second.
struct Tap {
    int first;
    int second;
    int weight;
};

Tap TapAt(int i, int size, int sourceSize, bool mirrored, bool linear) {
    const int at = mirrored ? size - 1 - i : i;
    const double centre = (at + 0.5) * sourceSize / size;
    if (!linear) {
        const int texel = std::clamp(static_cast<int>(centre), 0, sourceSize - 1);
        return {texel, texel, 0};
    }
    const double position = centre - 0.5;
    const int floor = static_cast<int>(std::floor(position));
    const int weight = static_cast<int>(std::lround((position - floor) * 256));
    return {std::clamp(floor, 0, sourceSize - 1), std::clamp(floor + 1, 0, sourceSize - 1), weight};
}

} // namespace

std::size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.texture);
    for (int v : {k.source.x, k.source.y, k.source.w, k.source.h, k.width, k.height, k.flip, int(k.linear),
                  k.window.x, k.window.y, k.window.w, k.window.h})
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

ScaledCopies::~ScaledCopies() {
    for (auto& [key, copy] : copies_)
        SDL_FreeSurface(copy.surface);
}

SDL_Surface* ScaledCopies::Get(const Key& key, SDL_Surface* pixels) {
    auto [it, made] = copies_.try_emplace(key);
    Copy& copy = it->second;
    copy.used = true;
    if (made) {
        copy.surface =
            SDL_CreateRGBSurfaceWithFormat(0, key.window.w, key.window.h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!copy.surface) {
            copies_.erase(it);
            throw std::runtime_error(std::string("cannot make a scaled copy: ") + SDL_GetError());
        }
        Resample(key, pixels, copy.surface, {0, 0, key.window.w, key.window.h});
        return copy.surface;
    }
    for (SDL_Rect region : copy.stale)
        Resample(key, pixels, copy.surface, Affected(key, region));
    copy.stale.clear();
    return copy.surface;
}

void ScaledCopies::Changed(std::uint64_t texture, SDL_Rect region) {
    for (auto& [key, copy] : copies_)
        if (key.texture == texture)
            copy.stale.push_back(region);
}

void ScaledCopies::Forget(std::uint64_t texture) {
    std::erase_if(copies_, [texture](auto& entry) {
        if (entry.first.texture != texture)
            return false;
        SDL_FreeSurface(entry.second.surface);
        return true;
    });
}

void ScaledCopies::Keep(const Key& key) {
    if (auto it = copies_.find(key); it != copies_.end())
        it->second.used = true;
}

void ScaledCopies::Sweep() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        SDL_FreeSurface(it->second.surface);
        it = copies_.erase(it);
    }
}

SDL_Rect ScaledCopies::Affected(const Key& key, SDL_Rect region) {
    // A texel reaches the copy pixels whose centres lie within a texel of it.
    auto span = [](int from, int to, int sourceStart, int sourceSize, int size, bool mirrored) {
        const double scale = static_cast<double>(size) / sourceSize;
        int first = static_cast<int>(std::floor((from - sourceStart - 1) * scale)) - 1;
        int last = static_cast<int>(std::ceil((to - sourceStart + 1) * scale)) + 1;
        first = std::clamp(first, 0, size);
        last = std::clamp(last, 0, size);
        return mirrored ? std::pair{size - last, size - first} : std::pair{first, last};
    };
    const auto [x0, x1] = span(region.x, region.x + region.w, key.source.x, key.source.w, key.width,
                               (key.flip & SDL_FLIP_HORIZONTAL) != 0);
    const auto [y0, y1] = span(region.y, region.y + region.h, key.source.y, key.source.h, key.height,
                               (key.flip & SDL_FLIP_VERTICAL) != 0);
    // In the window's pixels.
    const int left = std::clamp(x0 - key.window.x, 0, key.window.w),
              right = std::clamp(x1 - key.window.x, 0, key.window.w);
    const int top = std::clamp(y0 - key.window.y, 0, key.window.h),
              bottom = std::clamp(y1 - key.window.y, 0, key.window.h);
    return {left, top, right - left, bottom - top};
}

void ScaledCopies::Resample(const Key& key, SDL_Surface* pixels, SDL_Surface* into, SDL_Rect area) {
    if (area.w <= 0 || area.h <= 0)
        return;
    std::vector<Tap> columns(static_cast<std::size_t>(area.w));
    for (int i = 0; i < area.w; ++i)
        columns[static_cast<std::size_t>(i)] = TapAt(key.window.x + area.x + i, key.width, key.source.w,
                                                     (key.flip & SDL_FLIP_HORIZONTAL) != 0, key.linear);
    const auto* source = static_cast<const std::uint8_t*>(pixels->pixels);
    for (int j = 0; j < area.h; ++j) {
        const Tap row = TapAt(key.window.y + area.y + j, key.height, key.source.h,
                              (key.flip & SDL_FLIP_VERTICAL) != 0, key.linear);
        const std::uint8_t* top = source + static_cast<std::size_t>(key.source.y + row.first) * pixels->pitch;
        const std::uint8_t* bottom =
            source + static_cast<std::size_t>(key.source.y + row.second) * pixels->pitch;
        auto* out = static_cast<std::uint8_t*>(into->pixels) +
                    static_cast<std::size_t>(area.y + j) * into->pitch + static_cast<std::size_t>(area.x) * 4;
        for (const Tap& column : columns) {
            const std::size_t a = static_cast<std::size_t>(key.source.x + column.first) * 4;
            const std::size_t b = static_cast<std::size_t>(key.source.x + column.second) * 4;
            for (int c = 0; c < 4; ++c) {
                const int upper = top[a + c] * (256 - column.weight) + top[b + c] * column.weight;
                const int lower = bottom[a + c] * (256 - column.weight) + bottom[b + c] * column.weight;
                *out++ = static_cast<std::uint8_t>(
                    (upper * (256 - row.weight) + lower * row.weight + 32768) >> 16);
            }
        }
    }
}

} // namespace engine
