#include "kit/palettes/BrushesPaletteBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "kit/palettes/BrushesPaletteController.h"
#include "kit/palettes/PaletteBrushItem.h"
#include "kit/palettes/PaletteParts.h"
#include "painting/BrushFactory.h"

namespace tintwell {

namespace {

constexpr engine::Color panelColor{1, 1, 1, 0.55f};

template <class Group>
void Arrange(engine::Object& items, const BrushesPaletteLayout& layout) {
    auto* group = items.AddComponent<Group>();
    group->spacing = layout.spacing;
    group->padding = {layout.padding, layout.padding, layout.padding, layout.padding};
    group->childAlignment = engine::TextAnchor::MiddleCenter;
}

} // namespace

BrushesPaletteController& BuildBrushesPalette(engine::RectTransform& parent, BrushFactory& factory,
                                              const BrushesPaletteLayout& layout) {
    engine::Object& palette = PaletteParts::Stretched("BrushesPalette", parent.GetObject()).GetObject();
    palette.AddComponent<engine::UIImage>()->color = panelColor;
    engine::Object& items = PaletteParts::Stretched("Items", palette).GetObject();
    if (layout.axis == engine::RectAxis::Vertical)
        Arrange<engine::VerticalLayoutGroup>(items, layout);
    else
        Arrange<engine::HorizontalLayoutGroup>(items, layout);

    engine::Object& holder = PaletteParts::TemplatesHolder(palette);
    engine::Object& item =
        PaletteParts::ItemTemplate(holder, "BrushItemTemplate", layout.itemSize, layout.selectionAnimation);
    auto* brushItem = item.AddComponent<PaletteBrushItem>();

    auto* controller = palette.AddComponent<BrushesPaletteController>();
    controller->mainPanel = &palette;
    controller->itemsContentRoot = &items;
    controller->selectableItemTemplate = brushItem;
    controller->brushFactory = &factory;
    return *controller;
}

} // namespace tintwell
