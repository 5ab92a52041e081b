/*
 * Assembles each control as a small tree: the control's own object carries the button or toggle,
 * its children are the shadow and then the face, and the icon or label sits inside the face. The
 * sprites are requested from the shared shapes at the size the control is created with, so
 * controls of equal size share them. The press animation is aimed at the face's image, not at the
 * control. Buttons get their press sound here, while toggles are returned without one.
 */
#include "app/WidgetFactory.h"

#include "app/AppTheme.h"
#include "app/RoundedCard.h"
#include "app/ShapeSprites.h"
#include "app/UiElements.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"

#include <algorithm>

namespace tintwell {

namespace {

// A face of 100 insets its icon by 16 on each side, leaving 68 for the picture.
constexpr float IconInset = 0.16f; // of the face's size
// Used both as the blur drawn into the shadow sprite and as how far its rectangle reaches out. The
// sprite's margin is rounded up to whole pixels, so a whole number keeps the two equal.
constexpr float ShadowBlur = 14;
constexpr engine::Vector2 ShadowOffset{0, -6};

} // namespace

// The shapes are kept by reference and must outlive the factory. An empty press sound is allowed:
// binding it then adds no listener.
WidgetFactory::WidgetFactory(ShapeSprites& shapes, std::function<void()> pressSound)
    : shapes(shapes), pressSound(std::move(pressSound)) {}

// Reads the size from the size delta, which is the real size only while the element's anchors
// coincide, as Placed leaves them. Call it before adding the face, since later children are drawn
// on top.
engine::UIImage& WidgetFactory::AddShadow(engine::RectTransform& rect, float radius) {
    const engine::Vector2 size = rect.SizeDelta();
    const auto w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Around the element whatever its size, the blur reaching out on every side.
    engine::RectTransform& shadow = UiElements::Stretched(rect.GetObject(), "Shadow", -ShadowBlur);
    // Both corners move by the same offset, so the shadow shifts down without changing size: its
    // vertical offsets go from -14 and 14 to -20 and 8.
    shadow.SetOffsetMin(shadow.OffsetMin() + ShadowOffset);
    shadow.SetOffsetMax(shadow.OffsetMax() + ShadowOffset);
    engine::UIImage& image =
        UiElements::AddImage(shadow, shapes.Shadow(w, h, radius, ShadowBlur), AppTheme::Shadow);
    // The shadow reaches beyond the element, and would otherwise take touches that land outside
    // it.
    image.raycastTarget = false;
    return image;
}

// Half the size as the radius turns the rounded shadow into a disc that matches the circle above
// it.
engine::Object& WidgetFactory::Face(engine::RectTransform& control, engine::Color color, float size) {
    AddShadow(control, size / 2);
    engine::RectTransform& face = UiElements::Stretched(control.GetObject(), "Face");
    UiElements::AddImage(face, shapes.Circle(static_cast<int>(size)), color);
    return face.GetObject();
}

engine::Button& WidgetFactory::IconButton(engine::Object& parent, std::string name,
                                          std::shared_ptr<engine::Sprite> icon, engine::Color face,
                                          float size, engine::Vector2 anchor, engine::Vector2 position) {
    engine::RectTransform& control =
        UiElements::Placed(parent, std::move(name), anchor, position, {size, size});
    engine::Object& faceObject = Face(control, face, size);
    // The icon is a child of the face, so it shrinks together with it when pressed.
    UiElements::Decoration(faceObject, "Icon", std::move(icon), engine::Color::White(), size * IconInset);
    auto* button = control.GetObject().AddComponent<engine::Button>();
    button->transition = engine::SelectableTransition::ScalePunch;
    button->targetGraphic = faceObject.GetComponent<engine::UIImage>();
    BindPressSound(button->onClick);
    return *button;
}

engine::Button& WidgetFactory::TextButton(engine::Object& parent, std::string name, std::string label,
                                          std::string font, engine::Color face, engine::Vector2 size,
                                          engine::Vector2 anchor, engine::Vector2 position) {
    engine::RectTransform& control = UiElements::Placed(parent, std::move(name), anchor, position, size);
    // The shorter side decides the rounding, so a long button keeps straight edges: 300 by 80
    // gives a radius of 24.
    const float radius = std::min(size.x, size.y) * 0.3f;
    AddShadow(control, radius);
    engine::RectTransform& faceRect = UiElements::Stretched(control.GetObject(), "Face");
    engine::UIImage& faceImage = UiElements::AddImage(
        faceRect, shapes.RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), radius), face);
    engine::RectTransform& text = UiElements::Stretched(faceRect.GetObject(), "Label", 8);
    // The letters grow with the button up to a limit: a height of 80 gives 36, and from about 89
    // upwards the size stays at 40.
    UiElements::AddText(text, std::move(label), std::move(font), std::min(size.y * 0.45f, 40.0f),
                        AppTheme::Ink);
    auto* button = control.GetObject().AddComponent<engine::Button>();
    button->transition = engine::SelectableTransition::ScalePunch;
    button->targetGraphic = &faceImage;
    BindPressSound(button->onClick);
    return *button;
}

engine::Toggle& WidgetFactory::IconToggle(engine::Object& parent, std::string name,
                                          std::shared_ptr<engine::Sprite> onIcon,
                                          std::shared_ptr<engine::Sprite> offIcon, float size,
                                          engine::Vector2 anchor, engine::Vector2 position) {
    engine::RectTransform& control =
        UiElements::Placed(parent, std::move(name), anchor, position, {size, size});
    engine::Object& faceObject = Face(control, AppTheme::ToggleFace, size);
    auto* toggle = control.GetObject().AddComponent<engine::Toggle>();
    toggle->transition = engine::SelectableTransition::ScalePunch;
    toggle->targetGraphic = faceObject.GetComponent<engine::UIImage>();
    // Both icons fill the same inset area of the face, so the toggle has to show one and hide the
    // other; it gets a pointer to each for that.
    toggle->graphic = &UiElements::Decoration(faceObject, "On", std::move(onIcon), engine::Color::White(),
                                              size * IconInset);
    toggle->offGraphic = &UiElements::Decoration(faceObject, "Off", std::move(offIcon),
                                                 engine::Color::White(), size * IconInset);
    return *toggle;
}

engine::RectTransform& WidgetFactory::Card(engine::Object& parent, std::string name, engine::Vector2 anchor,
                                           engine::Vector2 position, engine::Vector2 size,
                                           engine::Color color, float radius) {
    engine::RectTransform& card = UiElements::Placed(parent, std::move(name), anchor, position, size);
    // The shadow has to come before the background, or it would be drawn over the card.
    engine::UIImage& shadow = AddShadow(card, radius);
    // The card takes the touches that land on it, so that they never reach the page behind.
    engine::UIImage& face = UiElements::Decoration(
        card.GetObject(), "Background",
        shapes.RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), radius), color);
    face.raycastTarget = true;
    // The sprites above fit only the size given here. The fitting component gets both images with
    // the same radius and blur, so that a redraw at another size keeps the look.
    auto* fitted = card.GetObject().AddComponent<RoundedCard>();
    fitted->face = &face;
    fitted->shadow = &shadow;
    fitted->radius = radius;
    fitted->blur = ShadowBlur;
    return card;
}

} // namespace tintwell
