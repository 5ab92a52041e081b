/*
 * Turns the draw material's properties into pixel values for one layer size, clamping and rounding
 * on the way, and then tells from those values whether a draw could change anything. Read leaves
 * the pointer of a texture its mode doesn't use at null, and DrawsNothing tests a texture only in
 * the mode that needs it.
 */
#include "painting/BrushDrawParams.h"

#include "engine/gfx/Tile.h"
#include "painting/BrushDrawProperties.h"
#include "painting/PixelRounding.h"

#include <algorithm>
#include <cmath>

namespace tintwell {

namespace Property = BrushDrawProperties;

namespace {

// Clamped before scaling so that a bright channel can't wrap in the cast: 2.0 gives 255, whereas
// 510 cut to a byte would be 254.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(RoundToInt(engine::Clamp01(channel) * 255.0f));
}

engine::Vector2 ToPixels(engine::Vector4 uv, int width, int height) {
    return {uv.x * static_cast<float>(width), uv.y * static_cast<float>(height)};
}

} // namespace

BrushDrawParams BrushDrawParams::Read(const engine::Material& material, int width, int height) {
    BrushDrawParams p;
    p.revealTexture = material.GetInt(Property::ShouldRevealTexture) == 1;
    p.connectPoints = material.GetInt(Property::ShouldConnectPoints) == 1;
    p.crispness = engine::Clamp01(material.GetFloat(Property::Crispness));
    p.diameter = std::max(0.0f, material.GetFloat(Property::Size) * static_cast<float>(height));
    p.current = ToPixels(material.GetVector(Property::CurrentPoint), width, height);
    p.previous =
        p.connectPoints ? ToPixels(material.GetVector(Property::PreviousPoint), width, height) : p.current;
    p.rotationDegrees = material.GetFloat(Property::BrushRotation);
    const engine::Vector4 c = material.GetVector(Property::Color);
    p.color = engine::PackRgba({ToByte(c.x), ToByte(c.y), ToByte(c.z), ToByte(c.w)});
    const float strength = engine::Clamp01(material.GetFloat(Property::Strength));
    // Scaled to 256 rather than 255, so full strength is a power of two: strength 0.5 with alpha
    // 0.5 gives 64.
    p.opacity = static_cast<std::uint32_t>(RoundToInt(strength * engine::Clamp01(c.w) * 256.0f));

    const engine::Vector4 pivot = material.GetVector(Property::SpriteRectanglePivot);
    const float halfWidth = material.GetFloat(Property::SpriteRectangleWidth) * 0.5f;
    const float halfHeight = material.GetFloat(Property::SpriteRectangleHeight) * 0.5f;
    // The edges are rounded, not the size, so rectangles that share an edge still meet after
    // rounding. Pivot 10 with width 5 spans 7.5 to 12.5 before rounding.
    const int x0 = RoundToInt(pivot.x - halfWidth);
    const int y0 = RoundToInt(pivot.y - halfHeight);
    const int x1 = RoundToInt(pivot.x + halfWidth);
    const int y1 = RoundToInt(pivot.y + halfHeight);
    p.clip = engine::RectInt::Intersect({x0, y0, x1 - x0, y1 - y0}, {0, 0, width, height});

    if (p.revealTexture)
        p.reveal = material.TextureAt(Property::RevealTexture);
    if (!p.connectPoints)
        p.brush = material.TextureAt(Property::Brush);
    return p;
}

bool BrushDrawParams::DrawsNothing() const {
    if (opacity == 0 || diameter <= 0 || clip.Empty())
        return true;
    if (revealTexture && (!reveal || reveal->Width() == 0 || reveal->Height() == 0))
        return true;
    // A connected line needs no brush texture; only single stamps do.
    return !connectPoints && (!brush || brush->Width() == 0 || brush->Height() == 0);
}

} // namespace tintwell
