/*
 * Describes a rectangle of a texture as a shape in local units with its pivot at the origin. The
 * constructor checks the rectangle and scale, which the geometry methods then divide by without
 * testing. Alpha lookups go from a local position to a sprite pixel to a byte in a cache filled on
 * first use.
 */
#include "engine/gfx/Sprite.h"

#include <cmath>
#include <stdexcept>

namespace engine {

Sprite::Sprite(std::shared_ptr<TextureBase> texture, RectInt rect, Vector2 pivotPixels, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivotPixels), pixelsPerUnit_(pixelsPerUnit) {
    if (!texture_)
        throw std::invalid_argument("a sprite needs a texture");
    if (rect.Empty() || rect.x < 0 || rect.y < 0 || rect.xMax() > texture_->Width() ||
        rect.yMax() > texture_->Height())
        throw std::invalid_argument("sprite rectangle is empty or outside its texture");
    // Infinity passes the first test, hence the second; NaN is refused as well.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
        throw std::invalid_argument("sprite pixels per unit must be positive");
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<TextureBase> texture, RectInt rect,
                                       Vector2 normalizedPivot, float pixelsPerUnit) {
    // A pivot of (0.5, 0) on a 64 by 32 rectangle becomes (32, 0) in pixels.
    Vector2 pivot{normalizedPivot.x * static_cast<float>(rect.width),
                  normalizedPivot.y * static_cast<float>(rect.height)};
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

Vector2 Sprite::NormalizedPivot() const {
    return {pivot_.x / static_cast<float>(rect_.width), pivot_.y / static_cast<float>(rect_.height)};
}

Bounds Sprite::GetBounds() const {
    Vector2 size{static_cast<float>(rect_.width) / pixelsPerUnit_,
                 static_cast<float>(rect_.height) / pixelsPerUnit_};
    // For 100 by 50 pixels at 100 per unit with the pivot at (0, 0), the size is (1, 0.5) and the
    // centre (0.5, 0.25). The second part of the result is half the size.
    Vector2 center = size * 0.5f - pivot_ / pixelsPerUnit_;
    return {{center.x, center.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}};
}

std::array<Vector2, 4> Sprite::LocalCorners() const {
    const float x0 = -pivot_.x / pixelsPerUnit_, y0 = -pivot_.y / pixelsPerUnit_;
    const float x1 = x0 + static_cast<float>(rect_.width) / pixelsPerUnit_;
    const float y1 = y0 + static_cast<float>(rect_.height) / pixelsPerUnit_;
    return {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}};
}

std::array<Vector2, 4> Sprite::UVs() const {
    const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
    const float u0 = static_cast<float>(rect_.x) / w, v0 = static_cast<float>(rect_.y) / h;
    const float u1 = static_cast<float>(rect_.xMax()) / w, v1 = static_cast<float>(rect_.yMax()) / h;
    // Same corner order as LocalCorners, so each corner pairs with the UV at its index.
    return {Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}, Vector2{u0, v1}};
}

const std::vector<std::uint8_t>& Sprite::AlphaShape() const {
    // Empty means not read yet, which is unambiguous because the constructor refuses an empty
    // rectangle.
    if (alpha_.empty()) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(rect_.width) * rect_.height * 4);
        texture_->CopyRegion(rect_, rgba.data(), static_cast<std::size_t>(rect_.width) * 4);
        alpha_.resize(rgba.size() / 4);
        for (std::size_t i = 0; i < alpha_.size(); ++i)
            alpha_[i] = rgba[i * 4 + 3];
    }
    return alpha_;
}

std::uint8_t Sprite::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= rect_.width || y >= rect_.height)
        return 0;
    return AlphaShape()[static_cast<std::size_t>(y) * rect_.width + x];
}

std::uint8_t Sprite::AlphaAtLocal(Vector2 local) const {
    const float px = local.x * pixelsPerUnit_ + pivot_.x, py = local.y * pixelsPerUnit_ + pivot_.y;
    // Floor rather than a bare cast: -0.5 must become -1, which AlphaAt counts as outside, while
    // truncation would give pixel 0.
    return AlphaAt(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
}

} // namespace engine
