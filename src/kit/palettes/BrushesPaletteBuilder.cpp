/*
 * Builds the palette's object tree in code: a translucent panel, a stretched grid for the items,
 * and an item template kept in a separate holder. The controller is added last and wired to these
 * parts; no brush items are made here. The grid's arrangement lives in its own function, which the
 * builder calls once and which can be called again on a finished palette to change direction or
 * sizes.
 */
#include "kit/palettes/BrushesPaletteBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "kit/palettes/BrushesPaletteController.h"
#include "kit/palettes/PaletteBrushItem.h"
#include "kit/palettes/PaletteParts.h"
#include "painting/BrushFactory.h"

namespace tintwell {

namespace {

constexpr engine::Color panelColor{1, 1, 1, 0.55f};

} // namespace

void ArrangeBrushesPalette(BrushesPaletteController& palette, engine::RectAxis axis, float itemSize,
                           float spacing) {
    engine::Object* items = palette.itemsContentRoot.Get();
    auto* grid = items ? items->GetComponent<engine::GridLayoutGroup>() : nullptr;
    // A palette without a content root, or whose root has no grid, is left as it is.
    if (!grid)
        return;
    grid->constraint = axis == engine::RectAxis::Vertical
                           ? engine::GridLayoutGroup::Constraint::FixedColumnCount
                           : engine::GridLayoutGroup::Constraint::FixedRowCount;
    // Together with the constraint above, this gives a single line of items: one column for a
    // vertical axis, one row for a horizontal one.
    grid->constraintCount = 1;
    grid->startAxis = axis == engine::RectAxis::Vertical ? engine::GridLayoutGroup::Axis::Vertical
                                                         : engine::GridLayoutGroup::Axis::Horizontal;
    grid->cellSize = {itemSize, itemSize};
    grid->spacing = {spacing, spacing};
}

BrushesPaletteController& BuildBrushesPalette(engine::RectTransform& parent, BrushFactory& factory,
                                              const BrushesPaletteLayout& layout) {
    engine::Object& palette = PaletteParts::Stretched("BrushesPalette", parent.GetObject()).GetObject();
    palette.AddComponent<engine::UIImage>()->color = panelColor;
    engine::Object& items = PaletteParts::Stretched("Items", palette).GetObject();
    // One grid cell per item, so that a new arrangement resizes the items already made.
    auto* grid = items.AddComponent<engine::GridLayoutGroup>();
    grid->padding = {layout.padding, layout.padding, layout.padding, layout.padding};
    grid->childAlignment = engine::TextAnchor::MiddleCenter;

    engine::Object& holder = PaletteParts::TemplatesHolder(palette);
    // The template is made with the holder, not with `items`, so it takes up no grid cell beside
    // the real brushes.
    engine::Object& item =
        PaletteParts::ItemTemplate(holder, "BrushItemTemplate", layout.itemSize, layout.selectionAnimation);
    auto* brushItem = item.AddComponent<PaletteBrushItem>();

    auto* controller = palette.AddComponent<BrushesPaletteController>();
    controller->mainPanel = &palette;
    controller->itemsContentRoot = &items;
    controller->selectableItemTemplate = brushItem;
    controller->brushFactory = &factory;
    // This finds the grid through the controller's itemsContentRoot, so it has to follow that
    // assignment; called earlier, it would return without arranging anything.
    ArrangeBrushesPalette(*controller, layout.axis, layout.itemSize, layout.spacing);
    return *controller;
}

} // namespace tintwell
