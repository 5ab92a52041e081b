/*
 * Creates the painting screen's controls once and leaves their geometry to layout rules. Cards and
 * buttons start with placeholder positions; on each layout pass the rules ask HudArrangement for
 * rectangles that suit the frame and move the existing pieces, so a rotation or a change of hand
 * rebuilds nothing. The rules reach the pieces through raw pointers and read the HUD controller
 * afresh, because links may be attached to it after building. Creation order matters: the palette
 * comes before its marker, the controller before the wand, and the two input blockers after the
 * controls they cover.
 */
#include "app/HudBuilder.h"

#include "app/AppTheme.h"
#include "app/HudArrangement.h"
#include "app/SelectionMarker.h"
#include "app/ShapeSprites.h"
#include "app/UiElements.h"
#include "app/WidgetFactory.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/layout/LayoutElement.h"
#include "kit/animated/Animated.h"
#include "kit/layout/AdaptiveLayout.h"
#include "kit/palettes/BrushesPaletteBuilder.h"
#include "kit/palettes/BrushesPaletteController.h"
#include "kit/palettes/ColorsPaletteBuilder.h"
#include "kit/palettes/ColorsPaletteController.h"
#include "painting/BrushFactory.h"
#include "screens/HUDController.h"

namespace tintwell {

namespace {

// The palette's own panel has square corners: it sits inside the card, clear of the rounded ones.
engine::RectTransform& PaletteArea(engine::RectTransform& card) {
    return UiElements::Stretched(card.GetObject(), "PaletteArea");
}

// Keeps the palette off the card's edges, with the larger inset at the ends of its long axis. A
// vertical palette gets {10, 16} as its minimum offset and {-10, -16} as its maximum, so a card
// 140 wide leaves 120 for the palette. A horizontal one has the two numbers swapped.
void InsetPaletteArea(engine::RectTransform& area, engine::RectAxis along) {
    const float across = HudArrangement::PaletteInsetAcross, ends = HudArrangement::PaletteInsetAlong;
    const engine::Vector2 inset =
        along == engine::RectAxis::Vertical ? engine::Vector2{across, ends} : engine::Vector2{ends, across};
    area.SetOffsetMin(inset);
    area.SetOffsetMax({-inset.x, -inset.y});
}

// The marker goes first among the items, out of their layout, so that it is drawn behind them; it is
// sized with them.
engine::RectTransform& AddSelectionMarker(BrushesPaletteController& brushes, ShapeSprites& shapes) {
    // Dereferenced unchecked, so the palette must already be built with its content root.
    engine::Object& items = *brushes.itemsContentRoot.Get();
    // Only the starting size, and the resolution of the circle sprite. The layout rule in BuildHud
    // later sets the marker's size from that of the brush items.
    constexpr float size = 128;
    engine::RectTransform& rect =
        UiElements::Placed(items, "SelectedBrushMarker", {0.5f, 0.5f}, {0, 0}, {size, size});
    rect.GetObject().AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    auto* marker = rect.GetObject().AddComponent<SelectionMarker>();
    marker->palette = &brushes;
    engine::UIImage& image =
        UiElements::AddImage(rect, shapes.Circle(static_cast<int>(size)), AppTheme::SelectedBrush);
    // The marker shares its place with a brush item, so it must not catch the touches meant for
    // that item.
    image.raycastTarget = false;
    marker->marker = &image;
    return rect;
}

// A tool button beside the palettes, on a soft disc while it reveals.
engine::Button& AddMagicWand(engine::Object& panel, std::shared_ptr<engine::Sprite> icon,
                             WidgetFactory& widgets, ShapeSprites& shapes, HUDController& hud) {
    // The same constant gives the wand's rectangle in HudArrangement, so the button is made at the
    // size the layout will give it.
    constexpr float size = HudArrangement::LinkSize;
    engine::Button& wand =
        widgets.IconButton(panel, "MagicWand", std::move(icon), AppTheme::Card, size, {0.5f, 0.5f}, {0, 0});
    engine::RectTransform& disc = UiElements::Stretched(wand.GetObject(), "RevealingMarker", -6);
    UiElements::AddImage(disc, shapes.Circle(128), AppTheme::SelectedBrush).raycastTarget = false;
    // Moves the disc in front of its siblings in the child order, so it is drawn behind the wand's
    // other children.
    disc.GetObject().SetSiblingIndex(0);
    disc.GetObject().SetActive(false);
    // The disc starts inactive; the controller receives the object itself so that it can switch it
    // on and off.
    hud.magicWandMarker = &disc.GetObject();
    return wand;
}

// Returns 0 when the factory has no set of brushes. HudArrangement counts that as one brush when
// it divides the card's length, so an empty palette still gets a valid item size.
int BrushCount(const BrushFactory& factory) {
    return factory.availableBrushes ? static_cast<int>(factory.availableBrushes->brushesDescriptors.size())
                                    : 0;
}

} // namespace

// The canvas receives the controller, and a stretched child called "HUD" holds all the controls.
// The returned parts point to objects owned by the scene.
HudParts BuildHud(engine::Object& canvas, BrushFactory& brushFactory, const HudLook& look,
                  WidgetFactory& widgets, ShapeSprites& shapes) {
    engine::Object& panel = UiElements::Stretched(canvas, "HUD").GetObject();
    engine::RectTransform& drawingArea = UiElements::Placed(panel, "DrawingArea", {0, 0}, {0, 0}, {0, 0});

    engine::RectTransform& brushesCard =
        widgets.Card(panel, "BrushesPanel", {0, 0}, {0, 0}, {0, 0}, AppTheme::Card, AppTheme::PanelRadius);
    engine::RectTransform& brushesArea = PaletteArea(brushesCard);
    BrushesPaletteLayout brushesLayout;
    brushesLayout.selectionAnimation = look.brushSelected;
    BrushesPaletteController& brushes = BuildBrushesPalette(brushesArea, brushFactory, brushesLayout);
    engine::RectTransform& marker = AddSelectionMarker(brushes, shapes);

    engine::RectTransform& colorsCard =
        widgets.Card(panel, "ColorsPanel", {0, 0}, {0, 0}, {0, 0}, AppTheme::Card, AppTheme::PanelRadius);
    engine::RectTransform& colorsArea = PaletteArea(colorsCard);
    ColorsPaletteLayout colorsLayout;
    colorsLayout.selectionAnimation = look.colorSelected;
    ColorsPaletteController& colors = BuildColorsPalette(colorsArea, colorsLayout);

    const float size = AppTheme::ToolButtonSize;
    engine::Button& done = widgets.IconButton(panel, "DoneButton", look.doneIcon, AppTheme::DoneFace, size,
                                              {0.5f, 0.5f}, {0, 0});
    // Both animations are required; with only one of them the button gets no Animated component at
    // all. The order is shown first, pressed second.
    if (look.doneShown && look.donePressed) {
        auto* animated = done.GetObject().AddComponent<Animated>();
        animated->animationAsset = {look.doneShown, look.donePressed};
    }
    engine::Button& undo = widgets.IconButton(panel, "UndoButton", look.undoIcon, AppTheme::UndoFace, size,
                                              {0.5f, 0.5f}, {0, 0});
    engine::Button& clean = widgets.IconButton(panel, "CleanButton", look.cleanIcon, AppTheme::CleanFace,
                                               size, {0.5f, 0.5f}, {0, 0});
    engine::Button& replay =
        widgets.IconButton(panel, "ReplayButton", shapes.PlayTriangle(static_cast<int>(size * 0.6f)),
                           AppTheme::ReplayFace, size, {0.5f, 0.5f}, {0, 0});
    replay.GetObject().SetActive(false);
    // The icon takes 70% of the button: 88 * 0.7 is 61.6, which the cast cuts to 61.
    engine::Button& zoomFit = widgets.IconButton(
        panel, "ZoomFitButton", shapes.FitCorners(static_cast<int>(HudArrangement::LinkSize * 0.7f)),
        AppTheme::ZoomFitFace, HudArrangement::LinkSize, {0.5f, 0.5f}, {0, 0});
    zoomFit.GetObject().SetActive(false);

    // Every piece is a child of the panel, which lives as long as they do.
    struct Pieces {
        // Plain pointers gathered in one value, so that the layout handlers can keep a copy after
        // this function has returned and its local references are gone.
        engine::RectTransform *drawingArea, *brushesCard, *brushesArea, *colorsCard, *colorsArea, *marker;
        engine::RectTransform *done, *undo, *clean;
        BrushesPaletteController* brushes;
        ColorsPaletteController* colors;
        // Counted once, at building. Brushes added to the factory later do not change the size
        // computed for the items.
        int brushCount;
        HUDController* hud;
    };
    // Must exist before AddMagicWand, which stores the revealing disc in it, and before Pieces,
    // which carries it into the layout rule.
    auto* hud = canvas.AddComponent<HUDController>();
    engine::Button& wand = AddMagicWand(panel, look.magicWandIcon, widgets, shapes, *hud);
    wand.GetObject().SetActive(false);
    // Filled by position, with nine RectTransform pointers in a row. Swapping two of them still
    // compiles and puts the wrong control in a place, so keep to the order of the struct.
    const Pieces p{&drawingArea,
                   &brushesCard,
                   &brushesArea,
                   &colorsCard,
                   &colorsArea,
                   &marker,
                   &engine::RectTransform::Of(done.GetObject()),
                   &engine::RectTransform::Of(undo.GetObject()),
                   &engine::RectTransform::Of(clean.GetObject()),
                   &brushes,
                   &colors,
                   BrushCount(brushFactory),
                   hud};
    auto* layout = panel.AddComponent<AdaptiveLayout>();
    layout->AddRule([p](const LayoutFrame& frame) {
        // Read on every pass, since the links are attached after BuildHud has returned and the
        // layout is then reapplied. Either link is enough. The flag changes only the landscape
        // arrangement with one shared column, where the colours' card gives up 88 and a margin at
        // both its top and its bottom.
        const bool withLinks = p.hud->rateUsBtn || p.hud->crossPromoController;
        const HudArrangement a = HudArrangement::For(frame, p.brushCount, withLinks);
        // Taken before the colours' card changes size, so that it describes the old arrangement;
        // ArrangeColorsPalette gets it once the card and its inset are in place.
        const float travelled = ColorsPaletteTravel(*p.colors);
        AdaptiveLayout::PlaceOn(*p.drawingArea, a.drawingArea);
        AdaptiveLayout::PlaceOn(*p.brushesCard, a.brushesCard);
        AdaptiveLayout::PlaceOn(*p.colorsCard, a.colorsCard);
        AdaptiveLayout::PlaceOn(*p.done, a.done);
        AdaptiveLayout::PlaceOn(*p.undo, a.undo);
        AdaptiveLayout::PlaceOn(*p.clean, a.clean);
        InsetPaletteArea(*p.brushesArea, a.brushesAxis);
        InsetPaletteArea(*p.colorsArea, a.colors.axis);
        ArrangeBrushesPalette(*p.brushes, a.brushesAxis, a.brushItemSize, HudArrangement::BrushSpacing);
        // Larger than an item by one spacing, so it shows 7 units beyond each side. Six brushes in
        // a card 600 long have 600 - 32 - 24 - 70 = 474 units, or 79 each, and the marker becomes
        // 93. At the full item size of 84 it is 98.
        const float markerSize = a.brushItemSize + HudArrangement::BrushSpacing;
        p.marker->SetSizeDelta({markerSize, markerSize});
        ArrangeColorsPalette(*p.colors, a.colors, travelled);
    });

    // Replay and the fit button ask for the arrangement without links. They can, because neither
    // rectangle depends on that flag in either orientation.
    const int brushCount = BrushCount(brushFactory);
    layout->Place(engine::RectTransform::Of(replay.GetObject()), [brushCount](const LayoutFrame& frame) {
        return HudArrangement::For(frame, brushCount).replay;
    });
    layout->Place(engine::RectTransform::Of(zoomFit.GetObject()), [brushCount](const LayoutFrame& frame) {
        return HudArrangement::For(frame, brushCount).zoomFit;
    });
    layout->Place(engine::RectTransform::Of(wand.GetObject()), [p](const LayoutFrame& frame) {
        return HudArrangement::For(frame, p.brushCount, p.hud->rateUsBtn || p.hud->crossPromoController)
            .magicWand;
    });

    // Over every control and the page while a replay plays: a tap anywhere stops it.
    engine::RectTransform& replayBlocker = UiElements::Stretched(panel, "ReplayInputBlocker");
    // Fully transparent, so the page stays visible during a replay while the image gives the
    // button an area to be touched.
    UiElements::AddImage(replayBlocker, nullptr, engine::Color{0, 0, 0, 0});
    auto* stopReplay = replayBlocker.GetObject().AddComponent<engine::Button>();
    // Must start inactive: it stretches over the whole panel and would take the touches meant for
    // the controls.
    replayBlocker.GetObject().SetActive(false);

    // Last, so that it lies over every control and, being UI, keeps touches off the page too.
    engine::RectTransform& blocker = UiElements::Stretched(panel, "LeavingInputBlocker");
    // Transparent like the one above but without a button, so a touch ends here and triggers
    // nothing.
    UiElements::AddImage(blocker, nullptr, engine::Color{0, 0, 0, 0});
    blocker.GetObject().SetActive(false);
    hud->mainPanel = &panel;
    hud->inputBlocker = &blocker.GetObject();
    hud->brushesPalette = &brushes;
    hud->colorsPalette = &colors;
    hud->doneBtn = &done;
    hud->replayBtn = &replay;
    hud->replayBlocker = stopReplay;
    hud->magicWandBtn = &wand;
    // The brushes' card is not in this group, but the marker that sits among its items is, so the
    // two can be shown and hidden separately.
    hud->paintingControls = {&colorsCard.GetObject(), &undo.GetObject(), &clean.GetObject(),
                             &marker.GetObject()};
    // Filled by position. Undo, Clean, the fit button and the wand are all Button pointers, so a
    // change in the order of HudParts would mix them up without a compile error.
    return {hud, &drawingArea, &undo, &clean, &zoomFit, &wand, layout};
}

} // namespace tintwell
