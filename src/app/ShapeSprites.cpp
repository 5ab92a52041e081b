#include "app/ShapeSprites.h"

#include "engine/gfx/Texture.h"
#include "engine/io/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tintwell {

namespace {

// Distance from the rounded rectangle's edge (negative inside) of the pixel centre (x, y).
float RoundedRectDistance(int x, int y, float width, float height, float radius) {
    const float px = std::abs(static_cast<float>(x) + 0.5f - width / 2) - (width / 2 - radius);
    const float py = std::abs(static_cast<float>(y) + 0.5f - height / 2) - (height / 2 - radius);
    const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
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

} // namespace

template <class Draw>
std::shared_ptr<engine::Sprite> ShapeSprites::Cached(const std::string& key, int width, int height,
                                                     Draw&& draw) {
    if (auto found = cache.find(key); found != cache.end())
        return found->second;
    engine::Image image(std::max(width, 1), std::max(height, 1));
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.SetPixel(x, y, draw(x, y));
    auto texture = std::make_shared<engine::Texture>(std::move(image));
    auto sprite = engine::Sprite::Create(texture, {0, 0, texture->Width(), texture->Height()});
    cache.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<engine::Sprite> ShapeSprites::RoundedRect(int width, int height, float radius, float border) {
    radius = std::min({radius, width / 2.0f, height / 2.0f});
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return Cached(Key("rect", w, h, radius, border), width, height, [=](int x, int y) {
        const float d = RoundedRectDistance(x, y, w, h, radius);
        const float alpha = border > 0 ? Coverage(d) - Coverage(d + border) : Coverage(d);
        return engine::Rgba8{255, 255, 255, Byte(alpha)};
    });
}

std::shared_ptr<engine::Sprite> ShapeSprites::Circle(int diameter, float border) {
    return RoundedRect(diameter, diameter, diameter / 2.0f, border);
}

std::shared_ptr<engine::Sprite> ShapeSprites::Shadow(int width, int height, float radius, float blur) {
    const int margin = static_cast<int>(std::ceil(blur));
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return Cached(Key("shadow", w, h, radius, blur), width + 2 * margin, height + 2 * margin,
                  [=](int x, int y) {
                      const float d =
                          RoundedRectDistance(x - margin, y - margin, w, h, std::min({radius, w / 2, h / 2}));
                      // A smooth falloff from the shape's edge outwards.
                      const float t = std::clamp(1.0f - (d + blur * 0.25f) / blur, 0.0f, 1.0f);
                      return engine::Rgba8{0, 0, 0, Byte(t * t * (3 - 2 * t))};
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
