/*
 * Renders a string to a texture and draws it as one quad. The setters raise content_ and notify
 * the layout, while measuring and drawing both go through RenderingFor, which calls the rasterizer
 * only when neither cached rendering matches the current key.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

namespace {

TextJustify JustifyOf(TextAnchor anchor) {
    // The anchors are listed in rows of three, so the remainder is the column: LowerCenter is 7,
    // and 7 % 3 = 1 gives Center.
    switch (static_cast<int>(anchor) % 3) {
    case 1:
        return TextJustify::Center;
    case 2:
        return TextJustify::Right;
    default:
        return TextJustify::Left;
    }
}

} // namespace

void Text::ContentChanged() {
    // This number stands for the text, font, size and wrap flag in the key, so a change that
    // bypassed it could leave an old texture in use.
    ++content_;
    UISystem::LayoutChanged(*this);
}

template <class Field>
void Text::Change(Field& field, Field value) {
    if (value == field)
        return;
    field = std::move(value);
    ContentChanged();
}

void Text::SetText(std::string text) {
    Change(text_, std::move(text));
}

void Text::SetFontFile(std::string fontFile) {
    Change(fontFile_, std::move(fontFile));
}

void Text::SetFontSize(float fontSize) {
    Change(fontSize_, fontSize);
}

void Text::SetWrap(bool wrap) {
    Change(wrap_, wrap);
}

Text::RenderingKey Text::KeyFor(bool wrapped) const {
    float ppu = PixelsPerUnit();
    // At 2 pixels per unit, size 14 renders at 28 pixels and a width of 100.4 wraps at 200. The
    // width is kept at 1 or more because 0 means no wrapping.
    return {content_, static_cast<int>(std::lround(fontSize_ * ppu)),
            wrapped && wrap_ ? std::max(1, static_cast<int>(std::floor(GetRectTransform().Size().x * ppu)))
                             : 0,
            JustifyOf(alignment)};
}

const Text::Rendering& Text::RenderingFor(bool wrapped) const {
    RenderingKey key = KeyFor(wrapped);
    Rendering& slot = wrapped ? shown_ : unwrapped_;
    if (slot.valid && slot.key == key)
        return slot;
    // Unwrapped text is drawn as it is measured: share the one rendering.
    const Rendering& other = wrapped ? unwrapped_ : shown_;
    if (other.valid && other.key == key)
        return slot = other;
    Image image =
        DefaultTextRasterizer().Render({fontFile_, key.pixelSize, text_, key.wrapWidth, key.justify});
    slot.key = key;
    slot.width = image.Width();
    slot.height = image.Height();
    // The size is read before the image is moved away. An empty result is cached as valid too, so
    // it is not rendered again every frame.
    slot.texture = image.IsEmpty() ? nullptr : std::make_shared<Texture>(std::move(image));
    slot.valid = true;
    return slot;
}

void Text::CalculateLayoutInput(RectAxis axis) {
    float ppu = PixelsPerUnit();
    // The height depends on the rect's current width, so the horizontal layout must be applied
    // before the vertical input is read.
    if (axis == RectAxis::Horizontal)
        preferred_.x = static_cast<float>(RenderingFor(false).width) / ppu;
    else
        preferred_.y = static_cast<float>(RenderingFor(true).height) / ppu;
}

void Text::PopulateMesh(DrawBatch& mesh) const {
    const Rendering& shown = RenderingFor(true);
    if (!shown.texture)
        return;
    float ppu = PixelsPerUnit();
    float width = static_cast<float>(shown.width) / ppu;
    float height = static_cast<float>(shown.height) / ppu;
    Rect area = GetRectTransform().GetRect();
    // The spare room is shared out by the anchor: a 60 wide text centred in 100 starts 20 in.
    // Larger text makes the room negative and overflows.
    float x = area.x + (area.width - width) * HorizontalFraction(alignment);
    float top = area.yMax() - (area.height - height) * VerticalFractionFromTop(alignment);
    float y = top - height;
    mesh.texture = shown.texture.get();
    mesh.AddQuad({Vector2{x, y}, Vector2{x + width, y}, Vector2{x + width, top}, Vector2{x, top}},
                 {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}, color);
}

} // namespace engine
