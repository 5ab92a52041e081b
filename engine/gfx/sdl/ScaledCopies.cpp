#include "engine/gfx/sdl/ScaledCopies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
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

// The two texels of each column blended, two channels to a word (the first and third bytes of a
// pixel, then the second and fourth), each channel left unrounded out of 255 × 256: a channel needs 16
// bits, so two go in one multiplication.
void BlendAcross(const std::uint8_t* row, const std::vector<Tap>& columns,
                 std::vector<std::uint32_t>& blended) {
    blended.resize(columns.size() * 2);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Tap& column = columns[i];
        std::uint32_t p = 0, q = 0;
        std::memcpy(&p, row + static_cast<std::size_t>(column.first) * 4, 4);
        std::memcpy(&q, row + static_cast<std::size_t>(column.second) * 4, 4);
        const auto w = static_cast<std::uint32_t>(column.weight), v = 256 - w;
        blended[2 * i] = (p & 0x00FF00FFu) * v + (q & 0x00FF00FFu) * w;
        blended[2 * i + 1] = ((p >> 8) & 0x00FF00FFu) * v + ((q >> 8) & 0x00FF00FFu) * w;
    }
}

// Two blended rows weighted out of 256 and rounded to bytes: (upper × (256 − w) + lower × w + 2¹⁵) / 2¹⁶
// for every channel, two channels to a 64-bit word, since each needs 25 bits on the way.
void BlendDown(std::span<const std::uint32_t> upper, std::span<const std::uint32_t> lower, int weight,
               std::uint8_t* out) {
    const auto w = static_cast<std::uint64_t>(weight), v = 256 - w;
    constexpr std::uint64_t half = 32768 | (std::uint64_t{32768} << 32);
    auto spread = [](std::uint32_t pair) {
        return static_cast<std::uint64_t>(pair & 0xFFFFu) | (static_cast<std::uint64_t>(pair >> 16) << 32);
    };
    for (std::size_t i = 0; i < upper.size(); i += 2) {
        const std::uint64_t even = spread(upper[i]) * v + spread(lower[i]) * w + half;
        const std::uint64_t odd = spread(upper[i + 1]) * v + spread(lower[i + 1]) * w + half;
        const auto pixel =
            static_cast<std::uint32_t>(((even >> 16) & 0xFF) | (((odd >> 16) & 0xFF) << 8) |
                                       (((even >> 48) & 0xFF) << 16) | (((odd >> 48) & 0xFF) << 24));
        std::memcpy(out, &pixel, 4);
        out += 4;
    }
}

} // namespace

bool ScaledCopies::UniformRow(const std::uint8_t* texels, int width) {
    for (int i = 1; i < width; ++i)
        if (std::memcmp(texels, texels + static_cast<std::size_t>(i) * 4, 4) != 0)
            return false;
    return true;
}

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

ScaledCopies::Rows ScaledCopies::RowsOf(const SDL_Surface& pixels) {
    return [&pixels](int y, int x, int) {
        return static_cast<const std::uint8_t*>(pixels.pixels) + static_cast<std::size_t>(y) * pixels.pitch +
               static_cast<std::size_t>(x) * 4;
    };
}

SDL_Surface* ScaledCopies::Get(const Key& key, const Rows& rows, std::optional<SDL_Rect> area) {
    auto [it, made] = copies_.try_emplace(key);
    Copy& copy = it->second;
    copy.used = true;
    if (made) {
        const int pitch = key.window.w * 4;
        copy.pixels = TakePixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(key.window.h));
        copy.surface = SDL_CreateRGBSurfaceWithFormatFrom(copy.pixels.bytes.get(), key.window.w, key.window.h,
                                                          32, pitch, SDL_PIXELFORMAT_RGBA32);
        if (!copy.surface) {
            copies_.erase(it);
            throw std::runtime_error(std::string("cannot make a scaled copy: ") + SDL_GetError());
        }
        copy.unsampled.push_back({0, 0, key.window.w, key.window.h});
    }
    const SDL_Rect wanted = area.value_or(SDL_Rect{0, 0, key.window.w, key.window.h});
    std::vector<SDL_Rect> left;
    for (const SDL_Rect& rect : copy.unsampled) {
        SDL_Rect now{};
        if (!SDL_IntersectRect(&rect, &wanted, &now)) {
            left.push_back(rect);
            continue;
        }
        Resample(key, rows, copy.surface, now);
        // What lies above, below, left and right of the part sampled now waits for its turn.
        const SDL_Rect around[] = {{rect.x, rect.y, rect.w, now.y - rect.y},
                                   {rect.x, now.y + now.h, rect.w, rect.y + rect.h - now.y - now.h},
                                   {rect.x, now.y, now.x - rect.x, now.h},
                                   {now.x + now.w, now.y, rect.x + rect.w - now.x - now.w, now.h}};
        for (const SDL_Rect& piece : around)
            if (piece.w > 0 && piece.h > 0)
                left.push_back(piece);
    }
    copy.unsampled = std::move(left);
    return copy.surface;
}

void ScaledCopies::Changed(std::uint64_t texture, SDL_Rect region) {
    for (auto& [key, copy] : copies_)
        if (key.texture == texture)
            if (const SDL_Rect affected = Affected(key, region); affected.w > 0 && affected.h > 0)
                copy.unsampled.push_back(affected);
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
    swept_.clear();
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        SDL_FreeSurface(it->second.surface);
        swept_.push_back(std::move(it->second.pixels));
        it = copies_.erase(it);
    }
}

ScaledCopies::Pixels ScaledCopies::TakePixels(std::size_t size) {
    // The smallest that fits, and not twice as large: a small copy holds no screen's worth of memory.
    auto best = swept_.end();
    for (auto it = swept_.begin(); it != swept_.end(); ++it)
        if (it->size >= size && it->size / 2 <= size && (best == swept_.end() || it->size < best->size))
            best = it;
    if (best == swept_.end())
        return {std::make_unique_for_overwrite<std::uint8_t[]>(std::max<std::size_t>(size, 1)),
                std::max<std::size_t>(size, 1)};
    Pixels taken = std::move(*best);
    swept_.erase(best);
    return taken;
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

void ScaledCopies::BlendNearest(const Key& key, const Rows& rows, SDL_Rect area, SDL_Surface& frame,
                                SDL_Point at, const Tint& tint) {
    if (area.w <= 0 || area.h <= 0)
        return;
    std::vector<int>& columns = nearestColumns_;
    columns.resize(static_cast<std::size_t>(area.w));
    for (int i = 0; i < area.w; ++i)
        columns[static_cast<std::size_t>(i)] = TapAt(key.window.x + area.x + i, key.width, key.source.w,
                                                     (key.flip & SDL_FLIP_HORIZONTAL) != 0, false)
                                                   .first;
    // Only the texels the columns reach are read: a magnified page shows a part of each row.
    const int first = std::min(columns.front(), columns.back());
    const int count = std::max(columns.front(), columns.back()) - first + 1;
    std::vector<std::uint32_t>& texels = nearestTexels_;
    texels.resize(columns.size());
    int previous = -1;
    for (int j = 0; j < area.h; ++j) {
        const int row = TapAt(key.window.y + area.y + j, key.height, key.source.h,
                              (key.flip & SDL_FLIP_VERTICAL) != 0, false)
                            .first;
        // A magnified stretch repeats its rows.
        if (row != previous) {
            const std::uint8_t* source = rows(key.source.y + row, key.source.x + first, count);
            for (std::size_t i = 0; i < columns.size(); ++i)
                std::memcpy(&texels[i], source + static_cast<std::size_t>(columns[i] - first) * 4, 4);
            previous = row;
        }
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame.pixels) +
                                                     static_cast<std::ptrdiff_t>(at.y + j) * frame.pitch) +
                    at.x;
        BlendTintedRow(texels.data(), out, area.w, tint);
    }
}

void ScaledCopies::FillRows(const Key& key, const Rows& rows, SDL_Surface& frame, SDL_Rect at,
                            SDL_Rect shown) {
    SDL_Rect area{};
    if (!SDL_IntersectRect(&at, &shown, &area))
        return;
    const bool mirrored = (key.flip & SDL_FLIP_VERTICAL) != 0;
    // A row's texels are all alike, so one column of taps is the whole row.
    const std::vector<Tap> column{{0, 0, 0}};
    std::vector<std::uint32_t> upper, lower;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Tap row = TapAt(key.window.y + y - at.y, key.height, key.source.h, mirrored, key.linear);
        BlendAcross(rows(key.source.y + row.first, key.source.x, 1), column, upper);
        BlendAcross(rows(key.source.y + row.second, key.source.x, 1), column, lower);
        std::uint32_t pixel = 0;
        BlendDown(upper, lower, row.weight, reinterpret_cast<std::uint8_t*>(&pixel));
        auto* out = static_cast<std::uint8_t*>(frame.pixels) + static_cast<std::size_t>(y) * frame.pitch +
                    static_cast<std::size_t>(area.x) * 4;
        for (int i = 0; i < area.w; ++i)
            std::memcpy(out + static_cast<std::size_t>(i) * 4, &pixel, 4);
    }
}

void ScaledCopies::Resample(const Key& key, const Rows& rows, SDL_Surface* into, SDL_Rect area) {
    if (area.w <= 0 || area.h <= 0)
        return;
    std::vector<Tap> columns(static_cast<std::size_t>(area.w));
    for (int i = 0; i < area.w; ++i)
        columns[static_cast<std::size_t>(i)] = TapAt(key.window.x + area.x + i, key.width, key.source.w,
                                                     (key.flip & SDL_FLIP_HORIZONTAL) != 0, key.linear);
    // A magnified copy's rows blend the same two source rows, so each source row is blended across
    // once and kept while the rows below still use it.
    struct Across {
        int row = -1;
        bool uniform = false; // every texel of the row alike, so is every pixel blended from it
        std::vector<std::uint32_t> blended;
    };
    std::array<Across, 2> kept;
    std::size_t older = 0;
    auto across = [&](int row) -> const Across& {
        for (Across& k : kept)
            if (k.row == row)
                return k;
        Across& k = kept[older];
        older ^= 1;
        k.row = row;
        const std::uint8_t* texels = rows(key.source.y + row, key.source.x, key.source.w);
        k.uniform = UniformRow(texels, key.source.w);
        BlendAcross(texels, columns, k.blended);
        return k;
    };
    for (int j = 0; j < area.h; ++j) {
        const Tap row = TapAt(key.window.y + area.y + j, key.height, key.source.h,
                              (key.flip & SDL_FLIP_VERTICAL) != 0, key.linear);
        const Across& top = across(row.first);
        const Across& bottom = across(row.second);
        auto* out = static_cast<std::uint8_t*>(into->pixels) +
                    static_cast<std::size_t>(area.y + j) * into->pitch + static_cast<std::size_t>(area.x) * 4;
        // A gradient across the screen (the sky) is one colour a row: blended once and filled.
        if (top.uniform && bottom.uniform) {
            BlendDown({top.blended.data(), 2}, {bottom.blended.data(), 2}, row.weight, out);
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, out, 4);
            for (int i = 1; i < area.w; ++i)
                std::memcpy(out + static_cast<std::size_t>(i) * 4, &pixel, 4);
            continue;
        }
        BlendDown(top.blended, bottom.blended, row.weight, out);
    }
}

} // namespace engine
