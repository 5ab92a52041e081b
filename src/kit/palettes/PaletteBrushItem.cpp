/*
 * Binds a brush entry to its button and animates changes of selection. Initialize fetches the
 * components and wires the tap; a tap calls Select, and the selection hooks then start one
 * animation, forward or backward, at the end of the frame.
 */
#include "kit/palettes/PaletteBrushItem.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "kit/animated/Animated.h"
#include "services/Utilities.h"

namespace tintwell {

void PaletteBrushItem::Initialize(ISelectableItemsList* parent, std::shared_ptr<BrushDescriptor> itemData) {
    SelectableItem::Initialize(parent, itemData);
    animated = GetComponent<Animated>();
    button = GetComponent<engine::Button>();
    brushDescriptor = std::move(itemData);
    if (auto* icon = GetComponent<engine::UIImage>(); icon && brushDescriptor && brushDescriptor->brushIcon)
        icon->sprite = Utilities::CreateSprite(brushDescriptor->brushIcon);
    if (auto* b = button.Get()) {
        // Keeps a repeated Initialize from adding a second listener to the same button.
        b->onClick.RemoveAllListeners();
        // The listener holds a handle, so a tap after the item is gone finds null and does
        // nothing.
        engine::Handle<PaletteBrushItem> self = this;
        b->onClick.AddListener([self] {
            if (auto* item = self.Get())
                item->Select(false);
        });
    }
}

void PaletteBrushItem::OnSelected() {
    SelectableItem::OnSelected();
    AnimateAtEndOfFrameAsync(false);
}

void PaletteBrushItem::OnDeselected() {
    SelectableItem::OnDeselected();
    AnimateAtEndOfFrameAsync(true);
}

engine::Task<> PaletteBrushItem::AnimateAtEndOfFrameAsync(bool backward) {
    co_await engine::EndOfFrame();
    if (auto* a = animated.Get()) {
        // The direction is set before each start, since both hooks share one Animated and the last
        // run may have gone the other way.
        a->animateBackward = backward;
        a->Animate();
    }
}

} // namespace tintwell
