#pragma once

#include "data/ColorDescriptor.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "kit/list/SelectableItem.h"

#include <memory>

namespace engine {
class Button;
class UIImage;
} // namespace engine

namespace tintwell {

class Animated;

// One colour button: its own image shows the entry's icon; when selected it pops (its Animated's first
// asset) and lights the circular or the rectangular highlight, as the icon's shape asks.
class PaletteColorItem
    : public engine::ComponentOf<PaletteColorItem, SelectableItem<std::shared_ptr<ColorDescriptor>>> {
public:
    engine::Handle<engine::UIImage> circularHighlight;
    engine::Handle<engine::UIImage> rectangularHighlight;
    std::shared_ptr<ColorDescriptor> colorDescriptor;
    engine::Handle<Animated> animated;
    engine::Handle<engine::Button> button;

    void Initialize(ISelectableItemsList* parent, std::shared_ptr<ColorDescriptor> itemData) override;
    // Removes the item's UI object.
    void Destroy() override;

protected:
    void OnSelected() override;
    void OnDeselected() override;

private:
    engine::Task<> ShowSelectedAsync();
    engine::Task<> ShowDeselectedAsync();
};

} // namespace tintwell
