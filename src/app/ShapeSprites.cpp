#include "app/ShapeSprites.h"

#include "engine/gfx/Texture.h"
#include "engine/io/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tintwell {

namespace {

// Distance from the rounded rectangle's edge (negative inside) of the pixel centre (x, y).
float RoundedRectDistance(int x, int y, float width, float height, float radius) {
    const float px = std::abs(static_cast<float>(x) + 0.5f - width / 2) - (width / 2 - radius);
    const float py = std::abs(static_cast<float>(y) + 0.5f - height / 2) - (height / 2 - radius);
    const float ox = std::max(px, 0.0f), oy = std::max(py, 0.0f);
    // No hypot: its care for overflow costs more than the whole shape at these sizes.
    const float outside = std::sqrt(ox * ox + oy * oy);
    return outside + std::min(std::max(px, py), 0.0f) - radius;
}

float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

std::string Key(const char* kind, float a, float b, float c, float d) {
    char text[96];
    std::snprintf(text, sizeof text, "%s:%.2f:%.2f:%.2f:%.2f", kind, a, b, c, d);
    return text;
}

// Signed distance (negative inside) from the centre of pixel (x, y) of a `side`-pixel cell to a
// five-pointed star, point up, whose tips lie at `outer` pixels from the cell's centre.
float StarDistance(int x, int y, int side, float outer) {
    constexpr int Corners = 10;
    const float inner = outer * 0.45f;
    const float cx = static_cast<float>(x) + 0.5f - side / 2.0f,
                cy = static_cast<float>(y) + 0.5f - side / 2.0f;
    std::array<engine::Vector2, Corners> corner;
    for (int i = 0; i < Corners; ++i) {
        const float angle = engine::Pi / 2 + static_cast<float>(i) * engine::Pi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        corner[static_cast<std::size_t>(i)] = {std::cos(angle) * r, std::sin(angle) * r};
    }
    float nearest = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = Corners - 1; i < Corners; j = i++) {
        const engine::Vector2 a = corner[j], b = corner[i], ab = b - a, ap = engine::Vector2{cx, cy} - a;
        const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
        nearest = std::min(nearest, engine::Vector2::Distance({cx, cy}, a + ab * t));
        if ((a.y > cy) != (b.y > cy) && cx < a.x + (cy - a.y) / (b.y - a.y) * ab.x)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

} // namespace

template <class Draw>
std::shared_ptr<engine::Sprite> ShapeSprites::Cached(const std::string& key, int width, int height,
                                                     Draw&& draw, bool mirrored) {
    if (auto found = cache.find(key); found != cache.end())
        return found->second;
    // Drawn when first shown: the start shows only the menu's shapes.
    width = std::max(width, 1), height = std::max(height, 1);
    auto texture = std::make_shared<engine::Texture>(width, height, [width, height, draw, mirrored] {
        engine::Image image(width, height);
        // A shape symmetric about both middle lines is drawn in one quarter and mirrored.
        const int drawnWidth = mirrored ? (width + 1) / 2 : width;
        const int drawnHeight = mirrored ? (height + 1) / 2 : height;
        for (int y = 0; y < drawnHeight; ++y) {
            std::uint8_t* row = image.Row(y);
            for (int x = 0; x < drawnWidth; ++x) {
                const engine::Rgba8 pixel = draw(x, y);
                std::memcpy(row + 4 * x, &pixel, 4);
            }
            for (int x = drawnWidth; x < width; ++x)
                std::memcpy(row + 4 * x, row + 4 * (width - 1 - x), 4);
        }
        for (int y = drawnHeight; y < height; ++y)
            std::memcpy(image.Row(y), image.Row(height - 1 - y), static_cast<std::size_t>(width) * 4);
        return image;
    });
    auto sprite = engine::Sprite::Create(texture, {0, 0, texture->Width(), texture->Height()});
    cache.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<engine::Sprite> ShapeSprites::RoundedRect(int width, int height, float radius, float border) {
    radius = std::min({radius, width / 2.0f, height / 2.0f});
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return Cached(
        Key("rect", w, h, radius, border), width, height,
        [=](int x, int y) {
            const float d = RoundedRectDistance(x, y, w, h, radius);
            const float alpha = border > 0 ? Coverage(d) - Coverage(d + border) : Coverage(d);
            return engine::Rgba8{255, 255, 255, Byte(alpha)};
        },
        true);
}

std::shared_ptr<engine::Sprite> ShapeSprites::Circle(int diameter, float border) {
    return RoundedRect(diameter, diameter, diameter / 2.0f, border);
}

std::shared_ptr<engine::Sprite> ShapeSprites::CircleTop(int diameter, int height) {
    height = std::clamp(height, 1, std::max(diameter, 1));
    const auto d = static_cast<float>(diameter);
    // Rows count from the bottom: the cap's rows are the circle's top ones.
    const int below = diameter - height;
    // A hill is most of a screen's width: only the pixels near its edge are worth a square root. The
    // margin of a hundredth of a pixel dwarfs the rounding, so these give what the distance would.
    const float radius = d / 2, inner = radius - 0.51f, outer = radius + 0.51f;
    const float solid = inner > 0 ? inner * inner : -1, clear = outer * outer;
    return Cached(Key("circletop", d, static_cast<float>(height), 0, 0), diameter, height, [=](int x, int y) {
        const float px = std::abs(static_cast<float>(x) + 0.5f - radius);
        const float py = std::abs(static_cast<float>(y + below) + 0.5f - radius);
        const float square = px * px + py * py;
        if (square <= solid)
            return engine::Rgba8{255, 255, 255, 255};
        if (square >= clear)
            return engine::Rgba8{255, 255, 255, 0};
        const float alpha = Coverage(RoundedRectDistance(x, y + below, d, d, radius));
        return engine::Rgba8{255, 255, 255, Byte(alpha)};
    });
}

std::shared_ptr<engine::Sprite> ShapeSprites::Shadow(int width, int height, float radius, float blur) {
    const int margin = static_cast<int>(std::ceil(blur));
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return Cached(
        Key("shadow", w, h, radius, blur), width + 2 * margin, height + 2 * margin,
        [=](int x, int y) {
            const float d =
                RoundedRectDistance(x - margin, y - margin, w, h, std::min({radius, w / 2, h / 2}));
            // A smooth falloff from the shape's edge outwards.
            const float t = std::clamp(1.0f - (d + blur * 0.25f) / blur, 0.0f, 1.0f);
            return engine::Rgba8{0, 0, 0, Byte(t * t * (3 - 2 * t))};
        },
        true);
}

ShapeSprites::Star ShapeSprites::SparkleStar(int side) {
    if (auto found = stars.find(side); found != stars.end())
        return found->second;
    const float outer = side * 0.36f, rim = side * 0.07f, shade = side * 0.06f;
    engine::Image image(2 * side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = StarDistance(x, y, side, outer);
            image.SetPixel(x, y, {255, 255, 255, Byte(Coverage(d))});
            // The light rim, fading into a soft dark edge: one of the two stands out on any colour.
            const float light = Coverage(d - rim);
            const float dark = 0.55f * std::clamp(1 - (d - rim) / shade, 0.0f, 1.0f) * (1 - light);
            const float alpha = light + dark;
            const std::uint8_t grey = Byte(alpha > 0 ? light / alpha : 0);
            image.SetPixel(side + x, y, {grey, grey, grey, Byte(alpha)});
        }
    auto texture = std::make_shared<engine::Texture>(std::move(image));
    Star star{engine::Sprite::Create(texture, {0, 0, side, side}),
              engine::Sprite::Create(texture, {side, 0, side, side})};
    stars.emplace(side, star);
    return star;
}

std::shared_ptr<engine::Sprite> ShapeSprites::PlayTriangle(int side, bool pointingLeft) {
    const float s = static_cast<float>(side);
    // Corners at the left top and bottom and the right middle, inset so the edge is smooth; mirrored.
    const auto at = [=](float x, float y) { return engine::Vector2{(pointingLeft ? 1 - x : x) * s, y * s}; };
    const engine::Vector2 a = at(0.25f, 0.18f), b = at(0.25f, 0.82f), c = at(0.82f, 0.5f);
    return Cached((pointingLeft ? "back:" : "play:") + std::to_string(side), side, side, [=](int x, int y) {
        const auto outside = [](engine::Vector2 p, engine::Vector2 from, engine::Vector2 to) {
            const engine::Vector2 d = to - from;
            return ((p.x - from.x) * d.y - (p.y - from.y) * d.x) / d.Length();
        };
        // Whichever way the corners wind, the centre is inside.
        const engine::Vector2 centre = (a + b + c) / 3.0f;
        const float k = outside(centre, a, b) < 0 ? 1.0f : -1.0f;
        const engine::Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        const float inside = -std::max({k * outside(p, a, b), k * outside(p, b, c), k * outside(p, c, a)});
        return engine::Rgba8{255, 255, 255, Byte(std::clamp(inside + 0.5f, 0.0f, 1.0f))};
    });
}

std::shared_ptr<engine::Sprite> ShapeSprites::FitCorners(int side) {
    const float s = static_cast<float>(side);
    const float near = 0.18f * s, arm = 0.26f * s, width = 0.09f * s;
    return Cached("fit:" + std::to_string(side), side, side, [=](int x, int y) {
        const engine::Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Folded onto the bottom-left corner: every bracket is the same L.
        const float u = p.x < s / 2 ? p.x : s - p.x, v = p.y < s / 2 ? p.y : s - p.y;
        // How far inside a bar from (near, near) of the given length and width, in pixels.
        const auto bar = [=](float along, float across) {
            return std::min({along - near, near + arm - along, across - near, near + width - across});
        };
        const float inside = std::max(bar(u, v), bar(v, u));
        return engine::Rgba8{255, 255, 255, Byte(std::clamp(inside + 0.5f, 0.0f, 1.0f))};
    });
}

std::shared_ptr<engine::Sprite> ShapeSprites::VerticalGradient(engine::Color top, engine::Color bottom) {
    constexpr int Height = 256;
    const std::string key =
        Key("gradient", top.r, top.g, top.b, top.a) + Key("", bottom.r, bottom.g, bottom.b, bottom.a);
    return Cached(key, 4, Height, [=](int, int y) {
        // Rows count from the bottom.
        const engine::Color c = engine::Color::Lerp(bottom, top, (static_cast<float>(y) + 0.5f) / Height);
        return engine::Rgba8{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    });
}

} // namespace tintwell
