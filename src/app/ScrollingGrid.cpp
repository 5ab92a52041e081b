/*
 * Provides two pieces of layout: a clipped view whose content grows with its grid and scrolls
 * vertically, and a rule that centres a card and scales it down to the safe area. The view is made
 * with no size, so the caller has to place it before its cells can show. The returned references
 * point at objects in the scene and own nothing.
 */
#include "app/ScrollingGrid.h"

#include "app/AppTheme.h"
#include "app/UiElements.h"
#include "engine/core/Object.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "kit/layout/AdaptiveLayout.h"

#include <algorithm>

namespace tintwell {

ScrollingGrid BuildScrollingGrid(engine::Object& parent, std::string name, engine::Vector2 cellSize,
                                 engine::Vector2 spacing) {
    engine::RectTransform& view = UiElements::Placed(parent, std::move(name), {0, 0}, {0, 0}, {0, 0});
    view.GetObject().AddComponent<engine::RectMask2D>();
    // Invisible, but it gives the view a surface that takes drags in the gaps between cells.
    UiElements::AddImage(view, nullptr, engine::Color::Clear());
    engine::RectTransform& content =
        engine::RectTransform::Create(parent.GetScene(), "Content", &view.GetObject());
    // Spans the view's width and hangs from its top edge, so the height set by the fitter below
    // extends downwards.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto* grid = content.GetObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cellSize;
    grid->spacing = spacing;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    content.GetObject().AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view.GetObject().AddComponent<engine::ScrollRect>();
    scroll->content = &content;
    scroll->horizontal = false;
    scroll->vertical = true;
    return {view, content, *grid, *scroll};
}

void KeepCardInSafeArea(engine::Object& panel, engine::RectTransform& card, engine::Vector2 size) {
    auto* layout = panel.GetComponent<AdaptiveLayout>();
    if (!layout)
        layout = panel.AddComponent<AdaptiveLayout>();
    layout->AddRule([card = engine::Handle<engine::RectTransform>(&card), size](const LayoutFrame& frame) {
        if (!card)
            return;
        // A card 800 wide with 400 left between the margins gets 0.5, if its height needs no
        // smaller scale; the 1 keeps it from growing on a larger screen.
        const float fit = std::min({1.0f, (frame.safe.width - 2 * AppTheme::Margin) / size.x,
                                    (frame.safe.height - 2 * AppTheme::Margin) / size.y});
        AdaptiveLayout::PlaceOn(*card, frame.Centred(size));
        card->GetObject().GetTransform().SetLocalScale({fit, fit, 1});
    });
}

} // namespace tintwell
