#include "kit/palettes/ColorsPaletteBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "kit/palettes/ColorsPaletteController.h"
#include "kit/palettes/HighlightSprites.h"
#include "kit/palettes/PaletteColorItem.h"
#include "kit/palettes/PaletteParts.h"

#include <algorithm>

namespace tintwell {

namespace {

constexpr engine::Color panelColor{1, 1, 1, 0.55f};
constexpr engine::Color highlightColor{1, 0.74f, 0.16f, 1};
// How far a highlight reaches outside its item, reference pixels.
constexpr float highlightOutset = 9;

engine::UIImage& Highlight(engine::Object& item, const char* name, std::shared_ptr<engine::Sprite> sprite) {
    auto& rect = PaletteParts::Stretched(name, item);
    rect.SetOffsetMin({-highlightOutset, -highlightOutset});
    rect.SetOffsetMax({highlightOutset, highlightOutset});
    auto* image = rect.GetObject().AddComponent<engine::UIImage>();
    image->sprite = std::move(sprite);
    image->color = highlightColor;
    image->raycastTarget = false;
    image->SetEnabled(false);
    return *image;
}

} // namespace

ColorsPaletteController& BuildColorsPalette(engine::RectTransform& parent,
                                            const ColorsPaletteLayout& layout) {
    auto& panel = PaletteParts::Stretched("ColorsPalette", parent.GetObject());
    engine::Object& palette = panel.GetObject();
    // The panel's image also catches drags that start between the items.
    palette.AddComponent<engine::UIImage>()->color = panelColor;

    auto& viewport = PaletteParts::Stretched("Viewport", palette);
    viewport.GetObject().AddComponent<engine::RectMask2D>();

    auto& content = engine::RectTransform::Create(palette.GetScene(), "Content", &viewport.GetObject());
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    content.SetAnchoredPosition({0, 0});
    auto* grid = content.GetObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {layout.itemSize, layout.itemSize};
    grid->spacing = {layout.spacing, layout.spacing};
    grid->padding = {layout.padding, layout.padding, layout.padding, layout.padding};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = std::max(1, layout.columns);
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    content.GetObject().AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;

    auto* scroll = palette.AddComponent<engine::ScrollRect>();
    scroll->viewport = &viewport;
    scroll->content = &content;
    scroll->horizontal = false;

    engine::Object& holder = PaletteParts::TemplatesHolder(palette);
    engine::Object& item =
        PaletteParts::ItemTemplate(holder, "ColorItemTemplate", layout.itemSize, layout.selectionAnimation);
    auto* colorItem = item.AddComponent<PaletteColorItem>();
    colorItem->circularHighlight = &Highlight(item, "CircularHighlight", HighlightSprites::Ring(128, 0.14f));
    colorItem->rectangularHighlight =
        &Highlight(item, "RectangularHighlight", HighlightSprites::Frame(128, 0.14f, 0.3f));

    auto* controller = palette.AddComponent<ColorsPaletteController>();
    controller->mainPanel = &palette;
    controller->itemsContentRoot = &content.GetObject();
    controller->selectableItemTemplate = colorItem;
    return *controller;
}

} // namespace tintwell
