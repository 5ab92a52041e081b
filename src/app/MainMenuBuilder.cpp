/*
 * Builds the main menu on one panel: sky, hills, title, a snapping carousel of category buttons
 * and two mute toggles. Later children are drawn over earlier ones, so the order of the calls in
 * BuildMainMenu is also the order of the layers. The title, the carousel and the toggles are
 * placed by functions of the layout frame, and the title's box is worked out from the toggles'
 * boxes so that they keep clear of each other. The controller goes on the canvas and receives the
 * finished parts at the end.
 */
#include "app/MainMenuBuilder.h"

#include "app/AppTheme.h"
#include "app/CarouselPadding.h"
#include "app/ShapeSprites.h"
#include "app/UiElements.h"
#include "app/WidgetFactory.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnappingCarousel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "kit/layout/AdaptiveLayout.h"
#include "kit/transitions/FadeAudio.h"
#include "kit/transitions/RotateItem.h"
#include "screens/MainCategoryController.h"
#include "screens/MainMenuController.h"

#include <algorithm>
#include <cmath>

namespace tintwell {

namespace {

using AppTheme::CategorySize;
using AppTheme::CategorySpacing;
// The distance between the centres of two neighbouring categories; the carousel's effects measure
// their ranges in it.
constexpr float PanelStep = CategorySize + CategorySpacing;
constexpr float TitleSize = 72;
constexpr float TitleWidth = 900;
constexpr float TitleHeight = 110;
constexpr float CarouselHeight = 520;
constexpr float CarouselDrop = 30;
constexpr float TiltDegrees = 10;
constexpr float RingWidth = 18;
constexpr float PictureInset = 52;

// Soft hills along the bottom of the sky: the tops of large circles whose rest lies below the screen.
void AddHills(engine::Object& panel, ShapeSprites& shapes) {
    constexpr float Shown = 0.22f; // of each circle's height, above the bottom of the screen
    struct Hill {
        float x, diameter;
        engine::Color color;
    };
    const Hill hills[] = {{0.15f, 900, {0.62f, 0.86f, 0.55f, 1}},
                          {0.85f, 1000, {0.55f, 0.82f, 0.50f, 1}},
                          {0.5f, 1100, {0.70f, 0.90f, 0.60f, 1}}};
    for (const Hill& hill : hills) {
        const int diameter = static_cast<int>(hill.diameter);
        // Rounded to whole pixels for the sprite: the circle of 900 shows 198, the one of 1000
        // shows 220 and the one of 1100 shows 242.
        const int shown = static_cast<int>(std::lround(hill.diameter * Shown));
        engine::RectTransform& rect = UiElements::Placed(panel, "Hill", {hill.x, 0}, {0, 0},
                                                         {hill.diameter, static_cast<float>(shown)});
        // With the pivot at the bottom centre the hill stands on the panel's lower edge and x is
        // its middle.
        rect.SetPivot({0.5f, 0});
        UiElements::AddImage(rect, shapes.CircleTop(diameter, shown), hill.color).raycastTarget = false;
    }
}

// The toggles' corner, at the top right of the safe area.
engine::Rect ToggleBox(const LayoutFrame& frame, int fromRight) {
    // Places count from the right, starting at 0, and y grows upwards. With a size of 100, a gap
    // of 20 and a safe area ending at x = 1000, place 0 runs from 880 to 980 and place 1 from 760
    // to 860.
    const float size = AppTheme::ToggleSize, gap = AppTheme::Margin;
    const float x = frame.safe.xMax() - static_cast<float>(fromRight + 1) * (size + gap);
    return {x, frame.safe.yMax() - gap - size, size, size};
}

// Landscape: centred at the top, between the screen's left edge and the toggles' mirror image; portrait:
// the whole width, under the toggles.
engine::Rect TitleBox(const LayoutFrame& frame) {
    const engine::Rect& s = frame.safe;
    const float gap = AppTheme::Margin;
    // The box's y is its lower edge, so the title's height is taken off as well as the gap below
    // the toggles.
    if (frame.Portrait())
        return {s.x + gap, ToggleBox(frame, 0).y - gap - TitleHeight, s.width - 2 * gap, TitleHeight};
    // The room the two toggles take from the right edge, plus a gap, is kept free on both sides so
    // that the title stays centred. With the toggles of the example above and a safe area 1000
    // wide, clear is 1000 - 760 + 20 = 260 and the title gets 480. The lower bound of 0 prevents a
    // negative width on a very narrow area.
    const float clear = s.xMax() - ToggleBox(frame, 1).x + gap;
    const float width = std::max(0.0f, std::min(TitleWidth, s.width - 2 * clear));
    return {s.Center().x - width / 2, s.yMax() - gap - TitleHeight, width, TitleHeight};
}

// Writes the title twice. The shade is created first and so lies behind the white text, and both
// start with an empty box that the layout fills.
void AddTitle(engine::Object& panel, const MainMenuLook& look, AdaptiveLayout& layout) {
    engine::RectTransform& shade = UiElements::Placed(panel, "TitleShade", {0, 0}, {0, 0}, {0, 0});
    UiElements::AddText(shade, "Tintwell", look.titleFont, TitleSize, {0.20f, 0.45f, 0.70f, 0.35f});
    layout.Place(shade, [](const LayoutFrame& frame) {
        // Uses the title's own box, moved 3 to the right and 4 down, so the shade follows the
        // title in either orientation.
        engine::Rect box = TitleBox(frame);
        return engine::Rect{box.x + 3, box.y - 4, box.width, box.height};
    });
    engine::RectTransform& title = UiElements::Placed(panel, "Title", {0, 0}, {0, 0}, {0, 0});
    UiElements::AddText(title, "Tintwell", look.titleFont, TitleSize, engine::Color::White());
    layout.Place(title, TitleBox);
}

// Builds the scrolling view, its row of buttons and the effects that depend on how far a category
// is from the middle. The scroll view's content is the row that holds the buttons, which is where
// BuildImportedPages later looks for its category.
engine::SnappingCarousel& AddCarousel(engine::Object& panel, const MainMenuLook& look, WidgetFactory& widgets,
                                      ShapeSprites& shapes, AdaptiveLayout& layout) {
    engine::RectTransform& view = UiElements::Placed(panel, "Categories", {0, 0}, {0, 0}, {0, 0});
    // Across the safe area, a little below its middle; the categories beyond its ends are cut off there.
    layout.Place(view, [](const LayoutFrame& frame) {
        const engine::Rect& s = frame.safe;
        return engine::Rect{s.x, s.Center().y - CarouselDrop - CarouselHeight / 2, s.width, CarouselHeight};
    });
    view.GetObject().AddComponent<engine::RectMask2D>();
    // The whole band takes swipes, also between the buttons.
    UiElements::AddImage(view, nullptr, engine::Color::Clear());
    // Anchored to the view's left edge over its full height. The pivot on the left makes the row
    // grow to the right when the size fitter sets its width from the buttons.
    engine::RectTransform& content =
        engine::RectTransform::Create(panel.GetScene(), "Content", &view.GetObject());
    content.SetAnchors({0, 0}, {0, 1});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({0, 0});
    auto* row = content.GetObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = CategorySpacing;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    content.GetObject().AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* padding = view.GetObject().AddComponent<CarouselPadding>();
    padding->view = &view;
    padding->row = row;
    padding->panelWidth = CategorySize;

    auto* scroll = view.GetObject().AddComponent<engine::ScrollRect>();
    scroll->content = &content;
    scroll->horizontal = true;
    scroll->vertical = false;
    auto* carousel = view.GetObject().AddComponent<engine::SnappingCarousel>();
    carousel->snappingSpeed = MainMenuController::NormalSnappingSpeed;
    // The scale effect spans two steps to either side, twice the range of the sound and the tilt.
    carousel->scaleEffect.minMaxDisplacement = {-2 * PanelStep, 2 * PanelStep};
    auto* fade = view.GetObject().AddComponent<FadeAudio>();
    fade->minMaxDisplacement = {-PanelStep, PanelStep};
    // A triangle over the displacement range: 1 in the middle, where a category is centred, 0.5 at
    // half a step and 0 at a full step. Neighbouring categories therefore cross-fade as the
    // carousel moves.
    fade->function = engine::Curve{
        {0, 0, engine::KeyMode::Linear}, {0.5f, 1, engine::KeyMode::Linear}, {1, 0, engine::KeyMode::Linear}};
    fade->minMaxValue = {0, 1};
    auto* tilt = view.GetObject().AddComponent<RotateItem>();
    // Must match the name of the child created for each button below, which holds the disc, the
    // ring and the icon.
    tilt->itemName = "Picture";
    tilt->minMaxDisplacement = {-PanelStep, PanelStep};
    tilt->function = engine::Curve::Linear(0, 0, 1, 1);
    // The straight curve runs from 10 degrees at one step to the left through 0 in the middle to
    // -10 at one step to the right.
    tilt->minMaxValue = {TiltDegrees, -TiltDegrees};

    // Buttons are made in the order of the look's categories, and the loop has to finish before
    // the carousel is sent to its first panel. With no categories the row stays empty.
    for (const MainMenuLook::Category& category : look.categories) {
        // The object's name is the category key, and other code finds the button by it, so keys
        // should be unique.
        engine::RectTransform& button =
            engine::RectTransform::Create(panel.GetScene(), category.key, &content.GetObject());
        button.SetSizeDelta({CategorySize, CategorySize});
        widgets.AddShadow(button, CategorySize / 2);
        // The picture's disc turns with it; the ring is part of the picture's face.
        engine::RectTransform& picture = UiElements::Stretched(button.GetObject(), "Picture");
        UiElements::AddImage(picture, shapes.Circle(static_cast<int>(CategorySize)), engine::Color::White());
        UiElements::Decoration(picture.GetObject(), "Ring",
                               shapes.Circle(static_cast<int>(CategorySize), RingWidth), category.color);
        UiElements::Decoration(picture.GetObject(), "Icon", category.picture, engine::Color::White(),
                               PictureInset)
            .preserveAspect = true;
        auto* press = button.GetObject().AddComponent<engine::Button>();
        press->transition = engine::SelectableTransition::ScalePunch;
        // The press effect acts on the picture and not on the button's root, so the picture's
        // image must already exist here.
        press->targetGraphic = picture.GetObject().GetComponent<engine::UIImage>();
        auto* controller = button.GetObject().AddComponent<MainCategoryController>();
        controller->parentScroll = carousel;
        controller->animationOnSelected = category.animationOnSelected;
        controller->categoryMusicClip = category.music;
        // The centred category answers with its animation's sound; the others with the click.
        widgets.BindPressSound(press->onClick,
                               [category = engine::Handle<MainCategoryController>(controller)] {
                                   // The handle is tested first: a category that has been
                                   // destroyed answers false.
                                   return category && !category->IsOnFocus();
                               });
    }
    // The first category is the one in the middle when the menu first shows.
    carousel->GoToPanel(0);
    return *carousel;
}

} // namespace

// The carousel is stored in the controller here, so whatever looks up category buttons through the
// menu has to run after this function.
MainMenuController& BuildMainMenu(engine::Object& canvas, const MainMenuLook& look, WidgetFactory& widgets,
                                  ShapeSprites& shapes) {
    engine::Object& panel = UiElements::Stretched(canvas, "MainMenu").GetObject();
    auto& layout = *panel.AddComponent<AdaptiveLayout>();
    UiElements::Decoration(panel, "Sky", shapes.VerticalGradient(AppTheme::SkyTop, AppTheme::SkyBottom),
                           engine::Color::White());
    AddHills(panel, shapes);
    AddTitle(panel, look, layout);
    engine::SnappingCarousel& carousel = AddCarousel(panel, look, widgets, shapes, layout);

    const float size = AppTheme::ToggleSize;
    engine::Toggle& music =
        widgets.IconToggle(panel, "MuteMusicToggle", look.musicOff, look.musicOn, size, {0.5f, 0.5f}, {0, 0});
    // Place 1 is the second from the right, so the music toggle stands to the left of the effects
    // toggle.
    layout.Place(engine::RectTransform::Of(music.GetObject()),
                 [](const LayoutFrame& frame) { return ToggleBox(frame, 1); });
    engine::Toggle& effects = widgets.IconToggle(panel, "MuteEffectsToggle", look.soundOff, look.soundOn,
                                                 size, {0.5f, 0.5f}, {0, 0});
    layout.Place(engine::RectTransform::Of(effects.GetObject()),
                 [](const LayoutFrame& frame) { return ToggleBox(frame, 0); });

    // On the canvas, which stays active while the panel comes and goes.
    auto* menu = canvas.AddComponent<MainMenuController>();
    menu->mainPanel = &panel;
    menu->categoriesCarousel = &carousel;
    menu->shouldMuteMusicToggle = &music;
    menu->shouldMuteEffectsToggle = &effects;
    return *menu;
}

} // namespace tintwell
