/*
 * Builds the gallery's object tree and hands its parts to a GalleryController on the canvas. The
 * panel holds the background and the scrolling grid; the tile template sits under a separate
 * inactive object, and the back button is a sibling of the panel. Positions that depend on the
 * screen's shape are rules on the panel's AdaptiveLayout, which places the button as well as the
 * grid's view. The grid rule also carries the scroll position over from the old shape to the new
 * one.
 */
#include "app/GalleryBuilder.h"

#include "app/AppTheme.h"
#include "app/ScrollingGrid.h"
#include "app/ShapeSprites.h"
#include "app/UiElements.h"
#include "app/WidgetFactory.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "kit/layout/AdaptiveLayout.h"
#include "screens/ArtworkPreview.h"
#include "screens/GalleryController.h"
#include "screens/GalleryItem.h"

#include <algorithm>
#include <cmath>

namespace tintwell {

namespace {

using AppTheme::TileHeight;
using AppTheme::TileWidth;
constexpr float FrameWidth = 12;
constexpr float PictureInset = 14;
constexpr float TileRadius = 30;
using AppTheme::Margin;
// The back button's column beside the tiles in landscape, kept free on both sides so that the tiles
// sit in the middle of the screen.
constexpr float SideColumn = Margin * 2 + AppTheme::BackButtonSize;

// y goes up, so yMax is the top edge. In a safe area of 1280 x 800 at the origin the box starts at
// x 20, y 660.
engine::Rect BackButtonBox(const LayoutFrame& frame) {
    const float size = AppTheme::BackButtonSize;
    return {frame.safe.x + Margin, frame.safe.yMax() - Margin - size, size, size};
}

// Landscape: between the two side columns; portrait: the whole width, under the back button.
engine::Rect TilesBox(const LayoutFrame& frame) {
    const engine::Rect& s = frame.safe;
    // Three margins: under the tiles, between tiles and button, and above the button. At 800 x
    // 1280 the tiles are 1100 high and end at y 1120, 20 below the button's lower edge at 1140.
    if (frame.Portrait())
        return {s.x + Margin, s.y + Margin, s.width - 2 * Margin,
                s.height - 3 * Margin - AppTheme::BackButtonSize};
    // A side column is 160 wide, so 1280 leaves 960: room for four tiles with their gaps (840) but
    // not for five (1056).
    return {s.x + SideColumn, s.y + Margin, s.width - 2 * SideColumn, s.height - 2 * Margin};
}

GalleryItem& BuildTileTemplate(engine::Object& parent, const GalleryLook& look, WidgetFactory& widgets,
                               ShapeSprites& shapes) {
    engine::RectTransform& tile = engine::RectTransform::Create(parent.GetScene(), "Tile", &parent);
    tile.SetSizeDelta({TileWidth, TileHeight});
    widgets.AddShadow(tile, TileRadius);
    // Whole pixels for the sprites. The card is 168 x 232 inside the 192 x 256 frame, and its
    // radius of 18 is the frame's 30 less the border of 12, so the border stays equally wide round
    // the corners.
    const auto w = static_cast<int>(TileWidth), h = static_cast<int>(TileHeight);
    engine::RectTransform& frame = UiElements::Stretched(tile.GetObject(), "Frame");
    engine::UIImage& frameImage =
        UiElements::AddImage(frame, shapes.RoundedRect(w, h, TileRadius), engine::Color::White());
    engine::UIImage& card = UiElements::Decoration(frame.GetObject(), "Card",
                                                   shapes.RoundedRect(w - 2 * static_cast<int>(FrameWidth),
                                                                      h - 2 * static_cast<int>(FrameWidth),
                                                                      TileRadius - FrameWidth),
                                                   AppTheme::Card, FrameWidth);
    engine::RectTransform& artwork = UiElements::Stretched(card.GetObject(), "Artwork", PictureInset);
    auto* preview = artwork.GetObject().AddComponent<ArtworkPreview>();
    // Lets a touch on the picture through to the tile, whose button has the frame as its graphic.
    preview->raycastTarget = false;
    // The picture a painted page shows while it has no thumbnail: the blank card.
    engine::UIImage& painting =
        UiElements::Decoration(card.GetObject(), "UserPainting", nullptr, AppTheme::Card, PictureInset);

    auto* button = tile.GetObject().AddComponent<engine::Button>();
    button->transition = engine::SelectableTransition::ScalePunch;
    button->targetGraphic = &frameImage;
    widgets.BindPressSound(button->onClick);
    auto* item = tile.GetObject().AddComponent<GalleryItem>();
    item->artworkInstanceRoot = &artwork;
    item->userPainting = &painting;
    item->outsideFrame = &frameImage;
    item->dataFolder = look.dataFolder;
    item->tilePictures = look.tilePictures;
    return *item;
}

engine::RectTransform& BuildTileGrid(engine::Object& panel, AdaptiveLayout& layout) {
    const ScrollingGrid tiles = BuildScrollingGrid(panel, "Tiles", {TileWidth, TileHeight},
                                                   {AppTheme::TileSpacing, AppTheme::TileSpacing});
    engine::RectTransform& view = tiles.view;
    engine::RectTransform& content = tiles.content;
    // The rule below lives on after this function returns, so it captures the components
    // themselves and not the local struct that refers to them.
    engine::ScrollRect* scroll = &tiles.scroll;
    // As many columns as the view's width holds (four at 1280 x 800), in its middle; the rows scroll.
    tiles.grid.constraint = engine::GridLayoutGroup::Constraint::Flexible;
    tiles.grid.padding = {0, 0, AppTheme::Margin, AppTheme::Margin};
    // A new shape of the view keeps the part of the rows scrolled through; rows that all fitted start
    // from the top again.
    layout.AddRule([&view, &content, scroll](const LayoutFrame& frame) {
        // Must be read before PlaceOn, which changes the view's size and with it the meaning of
        // the scroll position. Position 1 is the top.
        const bool scrolls = content.Size().y > view.Size().y;
        const float scrolled = scrolls ? scroll->VerticalNormalizedPosition() : 1.0f;
        AdaptiveLayout::PlaceOn(view, TilesBox(frame));
        // Clamping would let a NaN through to the scroll position, so a position that is not
        // finite is dropped; the view has its new box by then.
        if (!std::isfinite(scrolled))
            return;
        // The new width can change the number of columns and so the content's height. Laying out
        // now makes the fraction apply to the new height, and stopping the movement keeps an old
        // fling from carrying the rows on.
        engine::UISystem::Get(view.GetScene()).LayOut();
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(std::clamp(scrolled, 0.0f, 1.0f));
    });
    return content;
}

} // namespace

GalleryController& BuildGallery(engine::Object& canvas, const GalleryLook& look, WidgetFactory& widgets,
                                ShapeSprites& shapes) {
    engine::Object& panel = UiElements::Stretched(canvas, "Gallery").GetObject();
    auto& layout = *panel.AddComponent<AdaptiveLayout>();
    UiElements::Decoration(panel, "Background",
                           shapes.VerticalGradient(AppTheme::Paper, AppTheme::PaperShade),
                           engine::Color::White());
    engine::RectTransform& content = BuildTileGrid(panel, layout);

    engine::Object& templates =
        engine::RectTransform::Create(canvas.GetScene(), "Templates", &canvas).GetObject();
    // Switched off before the template is built under it, so the template itself does not show;
    // copies placed under the grid's content do not have this inactive parent.
    templates.SetActive(false);
    GalleryItem& tile = BuildTileTemplate(templates, look, widgets, shapes);

    const float size = AppTheme::BackButtonSize;
    // The category's own back picture is a whole round button; the gallery swaps it per category.
    engine::RectTransform& back =
        UiElements::Placed(canvas, "GalleryBackButton", {0.5f, 0.5f}, {0, 0}, {size, size});
    // The centre anchor and zero offset given above are just a start: this rule sets the real box
    // for the screen's shape.
    layout.Place(back, BackButtonBox);
    UiElements::AddImage(back, look.backButtons.empty() ? nullptr : look.backButtons.front(),
                         engine::Color::White(), true);
    auto* backButton = back.GetObject().AddComponent<engine::Button>();
    backButton->transition = engine::SelectableTransition::ScalePunch;
    widgets.BindPressSound(backButton->onClick);

    // Sits on the canvas and not on the panel, so switching the panel off does not switch off the
    // controller. The back button is outside the panel too and has to be hidden on its own.
    auto* gallery = canvas.AddComponent<GalleryController>();
    gallery->selectableItemTemplate = &tile;
    gallery->itemsContentRoot = &content.GetObject();
    gallery->mainPanel = &panel;
    gallery->backButton = backButton;
    gallery->backButtons = look.backButtons;
    gallery->categoriesColors = look.categoriesColors;
    gallery->dataFolder = look.dataFolder;
    return *gallery;
}

} // namespace tintwell
