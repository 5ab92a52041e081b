/*
 * Builds the settings card for adults, hidden at first, and returns pointers to the parts the
 * caller has to bind. The card is laid out from the top down: a header, four rows at a fixed
 * pitch, a status line, a row of two buttons and, if there are links, a row for them. Positions
 * are offsets from the card's top left corner, mostly derived from RowTop, so a changed row height
 * moves all that lies below. The controller sits on a root above the panel that is shown and
 * hidden.
 */
#include "app/GrownUpsBuilder.h"

#include "app/AppTheme.h"
#include "app/ScrollingGrid.h"
#include "app/ShapeSprites.h"
#include "app/UiElements.h"
#include "app/WidgetFactory.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "kit/layout/AdaptiveLayout.h"
#include "screens/GrownUpsController.h"

#include <algorithm>

namespace tintwell {

namespace {

// Must hold all the rows below. The link buttons, the lowest row, end 776 down, which leaves 76 of
// the 852; label and slider end at 668 across, inside the right padding at 712.
constexpr engine::Vector2 CardSize{760, 852};
constexpr float Padding = 48;
constexpr float RowHeight = 96;
constexpr float LabelWidth = 290;
constexpr float SliderWidth = 330;
constexpr float SliderHeight = 28;
constexpr float HandleSize = 64;
constexpr float ButtonHeight = 80;
constexpr float ButtonGap = 24;
constexpr float ArrowSize = 80;
constexpr float StatusHeight = 56;
constexpr float QuitWidth = 150;
constexpr engine::Color Track{0.88f, 0.89f, 0.95f, 1};
constexpr engine::Color Fill{0.40f, 0.62f, 0.95f, 1};
constexpr engine::Color ButtonFace{0.93f, 0.94f, 0.99f, 1};
constexpr engine::Color DeleteFace{0.99f, 0.86f, 0.85f, 1};

// Distance from the card's top down to a row, with 80 kept for the header under the padding: row 0
// is at 128, row 3 at 416. y goes up, so callers negate it.
float RowTop(int row) {
    return Padding + 80 + static_cast<float>(row) * RowHeight;
}

void RowLabel(engine::Object& card, std::string name, std::string text, int row, const std::string& font) {
    engine::RectTransform& rect =
        UiElements::Placed(card, std::move(name), {0, 1}, {Padding, -RowTop(row)}, {LabelWidth, RowHeight});
    UiElements::AddText(rect, std::move(text), font, 30, AppTheme::Ink, engine::TextAnchor::MiddleLeft);
}

engine::Slider& VolumeSlider(engine::Object& card, std::string name, int row, ShapeSprites& shapes) {
    engine::RectTransform& control = UiElements::Placed(
        card, std::move(name), {0, 1}, {Padding + LabelWidth, -RowTop(row)}, {SliderWidth, RowHeight});
    // The whole row takes the finger; the track is the thin bar in its middle.
    UiElements::AddImage(control, nullptr, engine::Color::Clear());
    // Shorter than the control by one handle, 266 of 330, so that the handle, centred on either
    // end of the track, still lies inside the area that takes the finger.
    engine::RectTransform& track = UiElements::Placed(control.GetObject(), "Track", {0.5f, 0.5f}, {0, 0},
                                                      {SliderWidth - HandleSize, SliderHeight});
    UiElements::AddImage(
        track,
        shapes.RoundedRect(static_cast<int>(SliderWidth), static_cast<int>(SliderHeight), SliderHeight / 2),
        Track)
        .raycastTarget = false;
    engine::RectTransform& fill = UiElements::Stretched(track.GetObject(), "Fill");
    UiElements::AddImage(
        fill,
        shapes.RoundedRect(static_cast<int>(SliderWidth), static_cast<int>(SliderHeight), SliderHeight / 2),
        Fill)
        .raycastTarget = false;
    engine::RectTransform& handle =
        UiElements::Placed(track.GetObject(), "Handle", {0, 0.5f}, {0, 0}, {HandleSize, HandleSize});
    // Centres the handle on its anchor point on the track. With the pivot at its left edge it
    // would sit 32 to the right of the value it shows.
    handle.SetPivot({0.5f, 0.5f});
    UiElements::AddImage(handle, shapes.Circle(static_cast<int>(HandleSize)), engine::Color::White())
        .raycastTarget = false;
    UiElements::Decoration(handle.GetObject(), "Dot", shapes.Circle(static_cast<int>(HandleSize), 8), Fill);
    auto* slider = control.GetObject().AddComponent<engine::Slider>();
    // The slider drives these two rectangles. Its range and starting value are not set here, so
    // they are left to the code that receives the parts.
    slider->fillRect = &fill;
    slider->handleRect = &handle;
    return *slider;
}

} // namespace

// The returned pointers refer to components that belong to the scene's objects, so they are good
// only while the card exists. Nothing is bound here beyond what the widget factory does itself.
GrownUpsParts BuildGrownUps(engine::RectTransform& canvas, WidgetFactory& widgets, ShapeSprites& shapes,
                            const GrownUpsLook& look,
                            const std::map<std::string, std::string, std::less<>>& links) {
    GrownUpsParts parts;
    engine::RectTransform& root = UiElements::Stretched(canvas.GetObject(), "GrownUps");
    auto* controller = root.GetObject().AddComponent<GrownUpsController>();
    parts.controller = controller;

    engine::RectTransform& panel = UiElements::Stretched(root.GetObject(), "GrownUpsPanel");
    // Dims the whole screen behind the card and, being an image that takes touches, keeps them
    // from the controls behind it.
    UiElements::AddImage(panel, nullptr, {0.13f, 0.15f, 0.30f, 0.55f});
    controller->mainPanel = &panel.GetObject();
    engine::RectTransform& cardRect = widgets.Card(panel.GetObject(), "GrownUpsCard", {0.5f, 0.5f}, {0, 0},
                                                   CardSize, AppTheme::Card, AppTheme::PanelRadius);
    engine::Object& card = cardRect.GetObject();
    KeepCardInSafeArea(panel.GetObject(), cardRect, CardSize);

    // Between the quit button at the left and the close button at the right.
    engine::RectTransform& title = UiElements::Placed(card, "GrownUpsTitle", {0.5f, 1}, {0, -Padding},
                                                      {CardSize.x - 2 * (QuitWidth + Padding), 64});
    // The title's box is 364 wide, from 198 to 562 across the card. The quit button ends at 174
    // and the close button starts at 656, so a longer title must still fit between them.
    UiElements::AddText(title, "For grown-ups", look.font, 44, AppTheme::Ink);
    parts.closeButton = &widgets.IconButton(card, "GrownUpsCloseButton", look.closeIcon, AppTheme::ToggleFace,
                                            80, {1, 1}, {-Padding / 2, -Padding / 2});

    parts.quitButton = &widgets.TextButton(card, "GrownUpsQuitButton", "Quit", look.font, DeleteFace,
                                           {QuitWidth, ButtonHeight}, {0, 1}, {Padding / 2, -Padding / 2});

    RowLabel(card, "GrownUpsMusicLabel", "Music", 0, look.font);
    parts.musicVolume = &VolumeSlider(card, "GrownUpsMusicVolume", 0, shapes);
    RowLabel(card, "GrownUpsEffectsLabel", "Sounds", 1, look.font);
    parts.effectsVolume = &VolumeSlider(card, "GrownUpsEffectsVolume", 1, shapes);
    RowLabel(card, "GrownUpsLeftHandedLabel", "Left-handed layout", 2, look.font);
    parts.leftHanded =
        &widgets.IconToggle(card, "GrownUpsLeftHanded", look.leftHandedOn, look.leftHandedOff, 80, {0, 1},
                            {Padding + LabelWidth, -RowTop(2) - (RowHeight - 80) / 2});

    // The time-lapse: the page between its arrows, the button that saves it, and what became of it.
    const float halfWidth = (CardSize.x - 2 * Padding - ButtonGap) / 2;
    // Centres the 80 high arrows in the 96 high row: 416 plus 8 gives 424 down.
    const float arrowTop = -RowTop(3) - (RowHeight - ArrowSize) / 2;
    parts.timeLapsePrevious = &widgets.IconButton(card, "GrownUpsTimeLapsePrevious",
                                                  shapes.PlayTriangle(static_cast<int>(ArrowSize), true),
                                                  ButtonFace, ArrowSize, {0, 1}, {Padding, arrowTop});
    parts.timeLapseNext =
        &widgets.IconButton(card, "GrownUpsTimeLapseNext", shapes.PlayTriangle(static_cast<int>(ArrowSize)),
                            ButtonFace, ArrowSize, {0, 1}, {Padding + halfWidth - ArrowSize, arrowTop});
    // Fills the gap between the arrows exactly. A half is 320 wide, so the page's box runs from
    // 128 to 288, where the next arrow begins.
    engine::RectTransform& page =
        UiElements::Placed(card, "GrownUpsTimeLapsePage", {0, 1}, {Padding + ArrowSize, -RowTop(3)},
                           {halfWidth - 2 * ArrowSize, RowHeight});
    // Starts empty, as does the status line below; both texts are returned in the parts to be
    // filled in later.
    parts.timeLapsePage = &UiElements::AddText(page, "", look.font, 26, AppTheme::Ink);
    parts.timeLapseSave = &widgets.TextButton(
        card, "GrownUpsTimeLapseSave", "Save time-lapse", look.font, ButtonFace, {halfWidth, ButtonHeight},
        {0, 1}, {Padding + halfWidth + ButtonGap, -RowTop(3) - (RowHeight - ButtonHeight) / 2});
    engine::RectTransform& status =
        UiElements::Placed(card, "GrownUpsTimeLapseStatus", {0, 1}, {Padding, -RowTop(4)},
                           {CardSize.x - 2 * Padding, StatusHeight});
    parts.timeLapseStatus = &UiElements::AddText(status, "", look.font, 22, AppTheme::Ink);

    // Row 4 holds the status line, which is lower than a full row, so the buttons start from its
    // own height: 512 + 56 + 24 = 592.
    const float buttonsTop = RowTop(4) + StatusHeight + ButtonGap;
    parts.termsButton = &widgets.TextButton(card, "GrownUpsTermsButton", "Terms", look.font, ButtonFace,
                                            {halfWidth, ButtonHeight}, {0, 1}, {Padding, -buttonsTop});
    parts.deleteButton = &widgets.TextButton(card, "GrownUpsDeleteButton", "Delete all paintings", look.font,
                                             DeleteFace, {halfWidth, ButtonHeight}, {0, 1},
                                             {Padding + halfWidth + ButtonGap, -buttonsTop});

    // With no links the row is left out, which also keeps the division by the count below from
    // meeting zero.
    if (!links.empty()) {
        const float linksTop = buttonsTop + ButtonHeight + ButtonGap;
        const float count = static_cast<float>(links.size());
        // One or two links get the same 320 as the buttons above; three share the 664 between the
        // paddings, less two gaps, at about 205 each. More links fit too, but ever narrower.
        const float width = std::min(halfWidth, (CardSize.x - 2 * Padding - (count - 1) * ButtonGap) / count);
        float x = Padding;
        // A map runs in order of its keys, so the buttons stand sorted by name from the left. The
        // name is also the key in linkButtons, by which the caller can find the address for a
        // button.
        for (const auto& [name, address] : links) {
            parts.linkButtons[name] =
                &widgets.TextButton(card, "GrownUpsLink" + name, name, look.font, ButtonFace,
                                    {width, ButtonHeight}, {0, 1}, {x, -linksTop});
            x += width + ButtonGap;
        }
    }
    // Hidden once everything is in place. The root stays active, so the controller on it can still
    // be reached to show the panel.
    panel.GetObject().SetActive(false);
    return parts;
}

} // namespace tintwell
