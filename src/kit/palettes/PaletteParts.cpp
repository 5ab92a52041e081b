#include "kit/palettes/PaletteParts.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "kit/animated/Animated.h"

namespace tintwell {

engine::RectTransform& PaletteParts::Stretched(std::string name, engine::Object& parent) {
    auto& rect = engine::RectTransform::Create(parent.GetScene(), std::move(name), &parent);
    rect.StretchOverParent();
    return rect;
}

engine::Object& PaletteParts::TemplatesHolder(engine::Object& palette) {
    engine::Object& holder = Stretched("Templates", palette).GetObject();
    holder.SetActive(false);
    return holder;
}

engine::Object& PaletteParts::ItemTemplate(engine::Object& holder, std::string name, float size,
                                           std::shared_ptr<const AnimationAsset> selection) {
    auto& rect = engine::RectTransform::Create(holder.GetScene(), std::move(name), &holder);
    rect.SetSizeDelta({size, size});
    engine::Object& item = rect.GetObject();
    auto* icon = item.AddComponent<engine::UIImage>();
    icon->preserveAspect = true;
    auto* button = item.AddComponent<engine::Button>();
    // The item's own scale is animated, so the press shows as a tint rather than a punch.
    button->transition = engine::SelectableTransition::ColorTint;
    // Without an animation the item has no Animated, so that its selection still shows its highlight.
    if (selection)
        item.AddComponent<Animated>()->animationAsset = {std::move(selection)};
    return item;
}

} // namespace tintwell
