/*
 * Builds the scrolling grid of colour buttons and rearranges it when its axis changes.
 * BuildColorsPalette nests a viewport and a content object in the panel, prepares the item
 * template beside them and finishes with ArrangeColorsPalette, so the first layout and later ones
 * share one path. ColorsPaletteTravel turns the scroll position into a fraction that means the
 * same on both axes; it is read before a rearrangement and handed back to it.
 */
#include "kit/palettes/ColorsPaletteBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "kit/palettes/ColorsPaletteController.h"
#include "kit/palettes/HighlightSprites.h"
#include "kit/palettes/PaletteColorItem.h"
#include "kit/palettes/PaletteParts.h"

#include <algorithm>
#include <cmath>

namespace tintwell {

namespace {

constexpr engine::Color panelColor{1, 1, 1, 0.55f};
constexpr engine::Color highlightColor{1, 0.74f, 0.16f, 1};
// How far a highlight reaches outside its item, reference pixels.
constexpr float highlightOutset = 9;

engine::UIImage& Highlight(engine::Object& item, const char* name, std::shared_ptr<engine::Sprite> sprite) {
    auto& rect = PaletteParts::Stretched(name, item);
    // Negative at the minimum corner and positive at the maximum, so the mark grows on all sides:
    // an item of 88 gets a highlight of 88 + 2 * 9 = 106.
    rect.SetOffsetMin({-highlightOutset, -highlightOutset});
    rect.SetOffsetMax({highlightOutset, highlightOutset});
    auto* image = rect.GetObject().AddComponent<engine::UIImage>();
    image->sprite = std::move(sprite);
    image->color = highlightColor;
    // The highlight lies over the button and beyond it; as a raycast target it would take taps
    // meant for this item or its neighbours.
    image->raycastTarget = false;
    // Starts unlit; PaletteColorItem switches it on when the item is selected.
    image->SetEnabled(false);
    return *image;
}

} // namespace

float ColorsPaletteTravel(const ColorsPaletteController& palette) {
    const auto* scroll = palette.GetObject().GetComponent<engine::ScrollRect>();
    if (!scroll)
        return 0;
    // The vertical position is 1 at the top, where the first item is, so it is turned round: 0.75
    // becomes a travel of 0.25. The horizontal one already starts at 0 by the first item.
    const float travelled = scroll->horizontal ? scroll->HorizontalNormalizedPosition()
                                               : 1 - scroll->VerticalNormalizedPosition();
    // A content no longer than its view has nowhere to go: 0 / 0.
    return std::isfinite(travelled) ? std::clamp(travelled, 0.0f, 1.0f) : 0.0f;
}

void ArrangeColorsPalette(ColorsPaletteController& palette, const ColorsPaletteArrangement& arrangement,
                          float travelled) {
    engine::Object* root = palette.itemsContentRoot.Get();
    auto* scroll = palette.GetObject().GetComponent<engine::ScrollRect>();
    auto* grid = root ? root->GetComponent<engine::GridLayoutGroup>() : nullptr;
    auto* fitter = root ? root->GetComponent<engine::ContentSizeFitter>() : nullptr;
    engine::RectTransform* content = root ? engine::RectTransform::Find(root) : nullptr;
    // All parts are looked up before the first change, so a palette that lacks one is left as it
    // was, not half arranged.
    if (!scroll || !grid || !fitter || !content)
        return;
    const bool vertical = arrangement.axis == engine::RectAxis::Vertical;
    grid->cellSize = {arrangement.itemSize, arrangement.itemSize};
    grid->spacing = {arrangement.spacing, arrangement.spacing};
    const float pad = arrangement.padding;
    grid->padding = {pad, pad, pad, pad};
    // The fixed count runs across the scrolling direction: columns for a vertical palette, rows
    // for a horizontal one. The other direction grows with the number of items.
    grid->constraint = vertical ? engine::GridLayoutGroup::Constraint::FixedColumnCount
                                : engine::GridLayoutGroup::Constraint::FixedRowCount;
    // A grid needs at least one line, so 0 or a negative count is taken as 1.
    grid->constraintCount = std::max(1, arrangement.lines);
    // Items fill the short direction first. With 2 columns, items 0 and 1 share the top row and 2
    // and 3 the next; with 2 rows, 0 and 1 share the first column. Entries near each other in the
    // list therefore stay near each other after a change of axis.
    grid->startAxis =
        vertical ? engine::GridLayoutGroup::Axis::Horizontal : engine::GridLayoutGroup::Axis::Vertical;
    grid->childAlignment = vertical ? engine::TextAnchor::UpperCenter : engine::TextAnchor::MiddleLeft;
    using Fit = engine::ContentSizeFitter::FitMode;
    // The content takes its grid's preferred size along the scrolling axis alone; across it, the
    // anchors below decide the size.
    fitter->verticalFit = vertical ? Fit::PreferredSize : Fit::Unconstrained;
    fitter->horizontalFit = vertical ? Fit::Unconstrained : Fit::PreferredSize;
    // The content is stretched across the view and pinned at the edge where the first item lies,
    // the top or the left, so it grows away from that edge.
    if (vertical) {
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
    } else {
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
    }
    // Clears the size and offset left by the previous axis. A zero delta on the stretched axis
    // makes the content exactly as wide or as high as the viewport.
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    // Speed left over from a drag would carry the content away from the position set below.
    scroll->StopMovement();
    // A normalized position is a fraction of the content's length beyond the view, so the new
    // sizes must be known before it is set. Set earlier, it would be measured against the old
    // arrangement.
    engine::UISystem::Get(palette.GetScene()).LayOut();
    // The reverse of ColorsPaletteTravel: a travel of 0.25 becomes 0.75 vertically and stays 0.25
    // horizontally.
    if (vertical)
        scroll->SetVerticalNormalizedPosition(1 - travelled);
    else
        scroll->SetHorizontalNormalizedPosition(travelled);
}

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
    content.GetObject().AddComponent<engine::GridLayoutGroup>();
    content.GetObject().AddComponent<engine::ContentSizeFitter>();

    // The scroll view sits on the same object as the controller, because ColorsPaletteTravel and
    // ArrangeColorsPalette look for it there.
    auto* scroll = palette.AddComponent<engine::ScrollRect>();
    scroll->viewport = &viewport;
    scroll->content = &content;
    scroll->horizontal = false;

    engine::Object& holder = PaletteParts::TemplatesHolder(palette);
    engine::Object& item =
        PaletteParts::ItemTemplate(holder, "ColorItemTemplate", layout.itemSize, layout.selectionAnimation);
    auto* colorItem = item.AddComponent<PaletteColorItem>();
    // Both marks are made for the template, since the shape to light depends on the entry an item
    // receives later.
    colorItem->circularHighlight = &Highlight(item, "CircularHighlight", HighlightSprites::Ring(128, 0.14f));
    colorItem->rectangularHighlight =
        &Highlight(item, "RectangularHighlight", HighlightSprites::Frame(128, 0.14f, 0.3f));

    auto* controller = palette.AddComponent<ColorsPaletteController>();
    controller->mainPanel = &palette;
    // Must be set before ArrangeColorsPalette, which reaches the grid and the fitter through it
    // and returns without effect when it is null.
    controller->itemsContentRoot = &content.GetObject();
    controller->selectableItemTemplate = colorItem;
    ArrangeColorsPalette(
        *controller,
        {engine::RectAxis::Vertical, layout.columns, layout.itemSize, layout.spacing, layout.padding}, 0);
    return *controller;
}

} // namespace tintwell
