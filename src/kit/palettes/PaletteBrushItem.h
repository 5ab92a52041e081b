#pragma once

#include "data/BrushDescriptor.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "kit/list/SelectableItem.h"

#include <memory>

namespace engine {
class Button;
}

namespace tintwell {

class Animated;

// One brush button: its own image shows the brush's icon; selected, it plays its Animated's first
// asset forward, deselected the same asset backward, each after the end of the frame. A tap on the
// selected brush does nothing.
class PaletteBrushItem
    : public engine::ComponentOf<PaletteBrushItem, SelectableItem<std::shared_ptr<BrushDescriptor>>> {
public:
    std::shared_ptr<BrushDescriptor> brushDescriptor;
    engine::Handle<Animated> animated;
    engine::Handle<engine::Button> button;

    void Initialize(ISelectableItemsList* parent, std::shared_ptr<BrushDescriptor> itemData) override;

protected:
    void OnSelected() override;
    void OnDeselected() override;

private:
    engine::Task<> AnimateAtEndOfFrameAsync(bool backward);
};

} // namespace tintwell
