#pragma once

#include "engine/gfx/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/layout/ILayoutElement.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A label drawn with a TrueType font. The text is rendered at the screen's resolution (the font size
// is in canvas units) into a texture that is kept until the text, font, size or wrapping width
// changes; the colour is a tint and costs no new rendering. The rendered block sits in the rect at
// `alignment` and may overflow it. Its preferred width is the unwrapped width, its preferred height
// that of the lines wrapped at the rect's current width. What it shows and how big goes through
// setters, which tell the layout when it changed.
class Text final : public ComponentOf<Text, Graphic>, public ILayoutElement {
public:
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const std::string& FontFile() const { return fontFile_; }
    void SetFontFile(std::string fontFile);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float fontSize);
    // Whether lines break at the rect's width.
    bool Wraps() const { return wrap_; }
    void SetWrap(bool wrap);

    void PopulateMesh(DrawBatch& mesh) const override;

    void CalculateLayoutInput(RectAxis axis) override;
    float MinSize(RectAxis) const override { return 0; }
    float PreferredSize(RectAxis axis) const override { return AxisOf(preferred_, axis); }
    float FlexibleSize(RectAxis) const override { return -1; }

    // The texture of the newest rendering shown, or null (before the first draw, for empty text).
    const Texture* RenderedTexture() const { return shown_.texture.get(); }

private:
    // What a rendering was made for: the content by its version, so that a frame compares no strings.
    struct RenderingKey {
        std::uint64_t content = 0;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextJustify justify = TextJustify::Left;
        friend bool operator==(const RenderingKey&, const RenderingKey&) = default;
    };
    struct Rendering {
        RenderingKey key;
        std::shared_ptr<Texture> texture;
        int width = 0, height = 0;
        bool valid = false;
    };

    RenderingKey KeyFor(bool wrapped) const;
    const Rendering& RenderingFor(bool wrapped) const;
    void ContentChanged();
    // Sets a field the rendering depends on; an equal value changes nothing.
    template <class Field>
    void Change(Field& field, Field value);

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 14;
    bool wrap_ = true;
    std::uint64_t content_ = 0; // counts the changes of the four above

    // What is drawn (wrapped at the rect's width), and the unwrapped text for the preferred width.
    mutable Rendering shown_;
    mutable Rendering unwrapped_;
    Vector2 preferred_;
};

} // namespace engine
