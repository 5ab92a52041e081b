#pragma once

#include "data/AnimationAsset.h"

#include <memory>
#include <string>

namespace engine {
class Object;
class RectTransform;
} // namespace engine

namespace tintwell {

// The pieces both palettes are built from.
class PaletteParts {
public:
    // A new UI element covering its parent.
    static engine::RectTransform& Stretched(std::string name, engine::Object& parent);
    // An inactive holder for the item templates, outside every layout.
    static engine::Object& TemplatesHolder(engine::Object& palette);
    // An item template: an icon image that is a button (tinted while pressed) and, given `selection`,
    // an Animated whose first asset it is. Its size is `size` reference pixels on each side.
    static engine::Object& ItemTemplate(engine::Object& holder, std::string name, float size,
                                        std::shared_ptr<const AnimationAsset> selection);
};

} // namespace tintwell
