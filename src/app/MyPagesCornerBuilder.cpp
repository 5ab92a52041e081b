/*
 * Builds the grown-ups' list of imported pages: a dimmed panel with a card that holds a title, a
 * close button, a grid for the tiles and a note for an empty list. The controller sits on a root
 * that stays active while only the panel below it is hidden, and it gets the tile template, the
 * removal question and the imported pages to work with. The question is a dialog on a canvas of
 * its own. An extra button on the existing grown-ups card opens the list, so that card has to be
 * built before this one.
 */
#include "app/MyPagesCornerBuilder.h"

#include "app/AppTheme.h"
#include "app/Binding.h"
#include "app/ScrollingGrid.h"
#include "app/ShapeSprites.h"
#include "app/UiElements.h"
#include "app/WidgetFactory.h"
#include "data/ShippedAssets.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "screens/DialogBuilder.h"
#include "screens/DialogController.h"
#include "screens/GrownUpsController.h"
#include "screens/ImportedPagesController.h"
#include "screens/MyPagesCornerController.h"

#include <algorithm>

namespace tintwell {

namespace {

constexpr engine::Vector2 CardSize{760, 700};
constexpr float Padding = 48;
constexpr float TitleHeight = 64;
constexpr float ButtonSize = 80;
constexpr float ButtonGap = 8;
constexpr engine::Vector2 TileSize{200, 230};
constexpr float TileSpacing = 24;
constexpr float BinSize = 64;
constexpr engine::Color TileFace{0.95f, 0.95f, 0.99f, 1};

std::shared_ptr<engine::Sprite> Icon(const ShippedAssets& shipped, std::string_view name) {
    return Sprite(shipped.ui.Icon(name));
}

// Makes the tile that stands as a model for the list, with an empty picture and a remove button.
// Both children take their names from the controller's constants, so the two sides agree on them.
// The tile's face and picture ignore touches, which leaves them to the button and whatever lies
// behind.
engine::Object& BuildTileTemplate(engine::Object& parent, const MyPagesCornerInputs& in) {
    engine::RectTransform& tile = UiElements::Placed(parent, "MyPagesTile", {0.5f, 0.5f}, {0, 0}, TileSize);
    UiElements::AddImage(
        tile, in.shapes.RoundedRect(static_cast<int>(TileSize.x), static_cast<int>(TileSize.y), 24), TileFace)
        .raycastTarget = false;
    engine::RectTransform& picture = UiElements::Placed(
        tile.GetObject(), MyPagesCornerController::PictureName, {0.5f, 1}, {0, -16}, {TileSize.x - 32, 140});
    UiElements::AddImage(picture, nullptr, engine::Color::White(), true).raycastTarget = false;
    in.widgets.IconButton(tile.GetObject(), MyPagesCornerController::RemoveButtonName,
                          Icon(in.shipped, "Clean"), AppTheme::CleanFace, BinSize, {0.5f, 0}, {0, 12});
    return tile.GetObject();
}

engine::RectTransform& BuildTileGrid(engine::Object& card) {
    // The grid starts 48 + 64 + 16 = 128 below the card's top. That leaves a view of 760 - 96 =
    // 664 by 700 - 128 - 48 = 524.
    const float top = Padding + TitleHeight + 16;
    const ScrollingGrid tiles =
        BuildScrollingGrid(card, "MyPagesTiles", TileSize, {TileSpacing, TileSpacing});
    UiElements::PlaceAt(tiles.view, {0.5f, 1}, {0, -top},
                        {CardSize.x - 2 * Padding, CardSize.y - top - Padding});
    tiles.grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Three tiles and two gaps take 3 * 200 + 2 * 24 = 648 of the 664 units; a fourth column would
    // need 872. Check this sum when the card, the tile or the spacing changes.
    tiles.grid.constraintCount = 3;
    return tiles.content;
}

} // namespace

MyPagesCornerController& BuildMyPagesCorner(const MyPagesCornerInputs& in) {
    const std::string font = in.shipped.ui.font.string();
    engine::RectTransform& root = UiElements::Stretched(in.canvas.GetObject(), "MyPages");
    auto* controller = root.GetObject().AddComponent<MyPagesCornerController>();
    engine::RectTransform& panel = UiElements::Stretched(root.GetObject(), "MyPagesPanel");
    // Covers the whole panel, so it darkens the screen around the card and also catches the
    // touches there.
    UiElements::AddImage(panel, nullptr, {0.13f, 0.15f, 0.30f, 0.35f});
    engine::RectTransform& cardRect = in.widgets.Card(panel.GetObject(), "MyPagesCard", {0.5f, 0.5f}, {0, 0},
                                                      CardSize, AppTheme::Card, AppTheme::PanelRadius);
    engine::Object& card = cardRect.GetObject();
    KeepCardInSafeArea(panel.GetObject(), cardRect, CardSize);
    engine::RectTransform& title = UiElements::Placed(card, "MyPagesTitle", {0.5f, 1}, {0, -Padding},
                                                      {CardSize.x - 4 * Padding, TitleHeight});
    UiElements::AddText(title, "My pages", font, 44, AppTheme::Ink);
    // Anchored to the card's top right corner, 24 units in from both edges.
    engine::Button& close =
        in.widgets.IconButton(card, "MyPagesCloseButton", Icon(in.shipped, "Back"), AppTheme::ToggleFace,
                              ButtonSize, {1, 1}, {-Padding / 2, -Padding / 2});
    // Lies in the middle of the card, over the same area as the grid; the controller receives
    // both.
    engine::RectTransform& note =
        UiElements::Placed(card, "MyPagesEmptyNote", {0.5f, 0.5f}, {0, 0}, {CardSize.x - 2 * Padding, 200});
    UiElements::AddText(
        note,
        "No pages of your own yet. Drop a picture of a line drawing (PNG or JPEG) on the window, "
        "or start Tintwell with --import FILE, to make a colouring page of it.",
        font, 28, AppTheme::Ink);
    engine::RectTransform& tiles = BuildTileGrid(card);
    engine::Object& templates =
        engine::RectTransform::Create(card.GetScene(), "Templates", &root.GetObject()).GetObject();
    // The tile template lives under this inactive object, beside the panel and not in the grid, so
    // it is not seen as a tile itself.
    templates.SetActive(false);

    DialogLayout question;
    question.name = "MyPagesRemoveDialog";
    question.picture = Icon(in.shipped, "Clean");
    question.message = "Remove this page and its painting? This cannot be undone.";
    question.buttons = {{"MyPagesRemoveConfirmButton", Icon(in.shipped, "Clean"), AppTheme::CleanFace},
                        {"MyPagesRemoveCancelButton", Icon(in.shipped, "Back"), AppTheme::ToggleFace}};

    controller->importedPages = &in.importedPages;
    // Built hidden from the list's own layout: the dialog hangs on the dialog canvas and the
    // controller only keeps a reference to it.
    controller->removeDialog = &BuildDialog(in.dialogCanvas, in.screenWidgets, question);
    controller->mainPanel = &panel.GetObject();
    controller->tilesRoot = &tiles;
    controller->tileTemplate = &BuildTileTemplate(templates, in);
    controller->emptyNote = &note.GetObject();
    Bind(close.onClick, controller, [](MyPagesCornerController& c) { c.Close(); });

    // Beside the corner's close button, between it and the title.
    engine::Object* cornerPanel = in.corner.mainPanel.Get();
    // Without a panel or a card of this name no opening button is made, and the rest of the list
    // is still built.
    if (engine::Object* cornerCard = cornerPanel ? cornerPanel->FindChild("GrownUpsCard") : nullptr) {
        // The offset from the right edge is 24 + 80 + 8 = 112: the close button's inset and size,
        // then the gap. It relies on that button having the same inset and size as the one built
        // above.
        engine::Button& open = in.widgets.IconButton(
            *cornerCard, "GrownUpsMyPagesButton", Sprite(in.shipped.importedCategory.carouselPicture),
            AppTheme::ToggleFace, ButtonSize, {1, 1}, {-Padding / 2 - ButtonSize - ButtonGap, -Padding / 2});
        Bind(open.onClick, controller, [](MyPagesCornerController& c) { c.Open(); });
    }
    // Hides the panel and not the root, so the controller's object stays active while the list is
    // closed.
    panel.GetObject().SetActive(false);
    return *controller;
}

} // namespace tintwell
