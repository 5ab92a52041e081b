#pragma once

#include "engine/gfx/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/layout/ILayoutElement.h"

#include <memory>
#include <string>

namespace engine {

// A label drawn with a TrueType font. The text is rendered at the screen's resolution (the font size
// is in canvas units) into a texture that is kept until the text, font, size or wrapping width
// changes; the colour is a tint and costs no new rendering. The rendered block sits in the rect at
// `alignment` and may overflow it. Its preferred width is the unwrapped width, its preferred height
// that of the lines wrapped at the rect's current width.
class Text final : public ComponentOf<Text, Graphic>, public ILayoutElement {
public:
    std::string text;
    std::string fontFile;
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true; // break lines at the rect's width

    void PopulateMesh(DrawBatch& mesh) const override;

    void CalculateLayoutInput(RectAxis axis) override;
    float MinSize(RectAxis) const override { return 0; }
    float PreferredSize(RectAxis axis) const override { return AxisOf(preferred_, axis); }
    float FlexibleSize(RectAxis) const override { return -1; }

    // The texture of the newest rendering shown, or null (before the first draw, for empty text).
    const Texture* RenderedTexture() const { return shown_.texture.get(); }

private:
    struct Rendering {
        TextRequest request;
        std::shared_ptr<Texture> texture;
        int width = 0, height = 0;
        bool valid = false;
    };

    TextRequest RequestFor(bool wrapped) const;
    const Rendering& RenderingFor(bool wrapped) const;

    // What is drawn (wrapped at the rect's width), and the unwrapped text for the preferred width.
    mutable Rendering shown_;
    mutable Rendering unwrapped_;
    Vector2 preferred_;
};

} // namespace engine
