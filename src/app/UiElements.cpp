/*
 * Builds UI elements in two steps: one set of helpers creates a child rectangle and lays it out in
 * its parent, the other adds an image or a label to that rectangle's object. Each returns a
 * reference to what it made, so callers nest elements or adjust them afterwards.
 */
#include "app/UiElements.h"

#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace tintwell::UiElements {

engine::RectTransform& Placed(engine::Object& parent, std::string name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform& rect = engine::RectTransform::Create(parent.GetScene(), std::move(name), &parent);
    PlaceAt(rect, anchor, position, size);
    return rect;
}

void PlaceAt(engine::RectTransform& rect, engine::Vector2 anchor, engine::Vector2 position,
             engine::Vector2 size) {
    // With both anchors on one point, the size delta is the element's whole size, whatever the
    // parent measures. Anchor (1, 1) with position (-20, -20) puts the element's top right corner
    // 20 units in from the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

engine::RectTransform& Stretched(engine::Object& parent, std::string name, float inset) {
    engine::RectTransform& rect = engine::RectTransform::Create(parent.GetScene(), std::move(name), &parent);
    rect.StretchOverParent();
    rect.SetOffsetMin({inset, inset});
    // The upper offset counts from the parent's top right corner, hence the minus: an inset of 8
    // in a parent 100 wide leaves 84. A negative inset makes the child stick out instead.
    rect.SetOffsetMax({-inset, -inset});
    return rect;
}

engine::UIImage& AddImage(engine::RectTransform& rect, std::shared_ptr<engine::Sprite> sprite,
                          engine::Color color, bool preserveAspect) {
    auto* image = rect.GetObject().AddComponent<engine::UIImage>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->preserveAspect = preserveAspect;
    return *image;
}

engine::UIImage& Decoration(engine::Object& parent, std::string name, std::shared_ptr<engine::Sprite> sprite,
                            engine::Color color, float inset) {
    engine::UIImage& image = AddImage(Stretched(parent, std::move(name), inset), std::move(sprite), color);
    image.raycastTarget = false;
    return image;
}

engine::Text& AddText(engine::RectTransform& rect, std::string text, std::string fontFile, float fontSize,
                      engine::Color color, engine::TextAnchor alignment) {
    auto* label = rect.GetObject().AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontFile(std::move(fontFile));
    label->SetFontSize(fontSize);
    label->color = color;
    label->alignment = alignment;
    // A press on the words goes to what lies under them, such as a button's face.
    label->raycastTarget = false;
    return *label;
}

} // namespace tintwell::UiElements
