#include "app/HudBuilder.h"

#include "app/AppTheme.h"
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
#include "kit/palettes/BrushesPaletteBuilder.h"
#include "kit/palettes/BrushesPaletteController.h"
#include "kit/palettes/ColorsPaletteBuilder.h"
#include "kit/palettes/ColorsPaletteController.h"
#include "screens/HUDController.h"

namespace tintwell {

namespace {

using AppTheme::Margin;
constexpr float PanelHeight = AppTheme::ReferenceResolution.y - 2 * Margin;
// The palettes' own panels have square corners: they sit inside the cards, clear of the rounded ones.
constexpr float PaletteInset = 10;
// Seven brushes fit the column's height, two columns of colours the panel's width.
constexpr float BrushItemSize = 84;
constexpr float BrushItemSpacing = 14;
constexpr float ColorItemSize = 80;
constexpr float ColorItemSpacing = 12;
constexpr float ToolsRight = Margin + AppTheme::ColorPanelWidth + Margin;
constexpr float DrawingLeft = Margin + AppTheme::BrushPanelWidth;
constexpr float DrawingRight = ToolsRight + AppTheme::ToolButtonSize + Margin;

engine::RectTransform& PaletteArea(engine::RectTransform& card) {
    engine::RectTransform& area = UiElements::Stretched(card.GetObject(), "PaletteArea");
    area.SetOffsetMin({PaletteInset, AppTheme::PanelRadius / 2});
    area.SetOffsetMax({-PaletteInset, -AppTheme::PanelRadius / 2});
    return area;
}

// The marker goes first among the items, out of their layout, so that it is drawn behind them.
void AddSelectionMarker(BrushesPaletteController& brushes, ShapeSprites& shapes) {
    engine::Object& items = *brushes.itemsContentRoot.Get();
    const float size = BrushItemSize + BrushItemSpacing;
    engine::RectTransform& rect =
        UiElements::Placed(items, "SelectedBrushMarker", {0.5f, 0.5f}, {0, 0}, {size, size});
    rect.GetObject().AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    auto* marker = rect.GetObject().AddComponent<SelectionMarker>();
    marker->palette = &brushes;
    engine::UIImage& image =
        UiElements::AddImage(rect, shapes.Circle(static_cast<int>(size)), AppTheme::SelectedBrush);
    image.raycastTarget = false;
    marker->marker = &image;
}

} // namespace

HudParts BuildHud(engine::Object& canvas, BrushFactory& brushFactory, const HudLook& look,
                  WidgetFactory& widgets, ShapeSprites& shapes) {
    engine::Object& panel = UiElements::Stretched(canvas, "HUD").GetObject();

    engine::RectTransform& drawingArea = UiElements::Stretched(panel, "DrawingArea");
    drawingArea.SetOffsetMin({DrawingLeft, 0});
    drawingArea.SetOffsetMax({-DrawingRight, 0});

    engine::RectTransform& brushesCard =
        widgets.Card(panel, "BrushesPanel", {0, 0.5f}, {Margin, 0}, {AppTheme::BrushPanelWidth, PanelHeight},
                     AppTheme::Card, AppTheme::PanelRadius);
    BrushesPaletteLayout brushesLayout;
    brushesLayout.itemSize = BrushItemSize;
    brushesLayout.spacing = BrushItemSpacing;
    brushesLayout.selectionAnimation = look.brushSelected;
    BrushesPaletteController& brushes =
        BuildBrushesPalette(PaletteArea(brushesCard), brushFactory, brushesLayout);
    AddSelectionMarker(brushes, shapes);

    engine::RectTransform& colorsCard =
        widgets.Card(panel, "ColorsPanel", {1, 0.5f}, {-Margin, 0}, {AppTheme::ColorPanelWidth, PanelHeight},
                     AppTheme::Card, AppTheme::PanelRadius);
    ColorsPaletteLayout colorsLayout;
    colorsLayout.itemSize = ColorItemSize;
    colorsLayout.spacing = ColorItemSpacing;
    colorsLayout.padding = ColorItemSpacing;
    colorsLayout.selectionAnimation = look.colorSelected;
    ColorsPaletteController& colors = BuildColorsPalette(PaletteArea(colorsCard), colorsLayout);

    const float size = AppTheme::ToolButtonSize;
    engine::Button& done = widgets.IconButton(panel, "DoneButton", look.doneIcon, AppTheme::DoneFace, size,
                                              {1, 1}, {-ToolsRight, -Margin});
    if (look.doneShown && look.donePressed) {
        auto* animated = done.GetObject().AddComponent<Animated>();
        animated->animationAsset = {look.doneShown, look.donePressed};
    }
    engine::Button& undo = widgets.IconButton(panel, "UndoButton", look.undoIcon, AppTheme::UndoFace, size,
                                              {1, 0.5f}, {-ToolsRight, 0});
    engine::Button& clean = widgets.IconButton(panel, "CleanButton", look.cleanIcon, AppTheme::CleanFace,
                                               size, {1, 0}, {-ToolsRight, Margin});

    auto* hud = canvas.AddComponent<HUDController>();
    hud->mainPanel = &panel;
    hud->brushesPalette = &brushes;
    hud->colorsPalette = &colors;
    hud->doneBtn = &done;
    return {hud, &drawingArea, &undo, &clean};
}

} // namespace tintwell
