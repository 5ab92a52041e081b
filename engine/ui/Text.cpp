#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {

TextJustify JustifyOf(TextAnchor anchor) {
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

TextRequest Text::RequestFor(bool wrapped) const {
    float ppu = PixelsPerUnit();
    TextRequest request;
    request.fontFile = fontFile;
    request.pixelSize = static_cast<int>(std::lround(fontSize * ppu));
    request.text = text;
    request.wrapWidth =
        wrapped && wrap ? std::max(1, static_cast<int>(std::floor(GetRectTransform().Size().x * ppu))) : 0;
    request.justify = JustifyOf(alignment);
    return request;
}

const Text::Rendering& Text::RenderingFor(bool wrapped) const {
    TextRequest request = RequestFor(wrapped);
    Rendering& slot = wrapped ? shown_ : unwrapped_;
    if (slot.valid && slot.request == request)
        return slot;
    // Unwrapped text is drawn as it is measured: share the one rendering.
    const Rendering& other = wrapped ? unwrapped_ : shown_;
    if (other.valid && other.request == request)
        return slot = other;
    Image image = DefaultTextRasterizer().Render(request);
    slot.request = std::move(request);
    slot.width = image.Width();
    slot.height = image.Height();
    slot.texture = image.IsEmpty() ? nullptr : std::make_shared<Texture>(std::move(image));
    slot.valid = true;
    return slot;
}

void Text::CalculateLayoutInput(RectAxis axis) {
    float ppu = PixelsPerUnit();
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
    float x = area.x + (area.width - width) * HorizontalFraction(alignment);
    float top = area.yMax() - (area.height - height) * VerticalFractionFromTop(alignment);
    float y = top - height;
    mesh.texture = shown.texture.get();
    mesh.AddQuad({Vector2{x, y}, Vector2{x + width, y}, Vector2{x + width, top}, Vector2{x, top}},
                 {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}, color);
}

} // namespace engine
