/*
 * Sizes and draws a sprite or flat rectangle. PopulateMesh gets its area from DrawingRect and adds
 * either one quad for the whole image or a fan of triangles for a partial radial fill.
 */
#include "engine/ui/UIImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void UIImage::SetNativeSize() {
    if (!sprite)
        return;
    RectInt r = sprite->TextureRect();
    RectTransform& rect = GetRectTransform();
    rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, static_cast<float>(r.width));
    rect.SetSizeWithCurrentAnchors(RectAxis::Vertical, static_cast<float>(r.height));
}

float UIImage::PreferredSize(RectAxis axis) const {
    if (!sprite)
        return 0;
    RectInt r = sprite->TextureRect();
    return static_cast<float>(axis == RectAxis::Horizontal ? r.width : r.height);
}

Rect UIImage::DrawingRect() const {
    Rect r = GetRectTransform().GetRect();
    // An empty rect returns here, before its height is used as a divisor.
    if (!preserveAspect || !sprite || r.width <= 0 || r.height <= 0)
        return r;
    RectInt t = sprite->TextureRect();
    float spriteRatio = static_cast<float>(t.width) / static_cast<float>(t.height);
    float rectRatio = r.width / r.height;
    Vector2 pivot = GetRectTransform().Pivot();
    // The rect is wider than the sprite, so the height decides. A square sprite in a 200 x 100
    // rect becomes 100 wide, and a pivot of 0.5 moves it 50 to the right.
    if (rectRatio > spriteRatio) {
        float width = r.height * spriteRatio;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    } else {
        float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    }
    return r;
}

void UIImage::PopulateMesh(DrawBatch& mesh) const {
    Rect r = DrawingRect();
    mesh.texture = sprite ? sprite->GetTexture().get() : nullptr;
    // Sprite UVs run bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> uvs = sprite ? sprite->UVs() : std::array<Vector2, 4>{};
    Vector2 uvMin = uvs[0];
    Vector2 uvMax = uvs[2];
    // Maps a point of the unit square to a position and its UV together, so the picture stays in
    // place while the fill grows.
    auto at = [&](Vector2 unit) {
        return DrawVertex{{r.x + unit.x * r.width, r.y + unit.y * r.height},
                          {Lerp(uvMin.x, uvMax.x, unit.x), Lerp(uvMin.y, uvMax.y, unit.y)},
                          color};
    };
    if (type == Type::Simple || fillAmount >= 1) {
        mesh.AddQuad({at({0, 0}).position, at({1, 0}).position, at({1, 1}).position, at({0, 1}).position},
                     uvs, color);
        return;
    }
    std::vector<Vector2> fan = RadialFillPolygon(fillAmount, fillOrigin, fillClockwise);
    // Fewer than three points enclose no area.
    if (fan.size() < 3)
        return;
    // The batch may already hold vertices, so the indices must start after them.
    int base = static_cast<int>(mesh.vertices.size());
    for (Vector2 p : fan)
        mesh.vertices.push_back(at(p));
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, all sharing the first point.
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i)
        for (int index : {0, i, i + 1})
            mesh.indices.push_back(base + index);
}

} // namespace engine
