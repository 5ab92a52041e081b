/*
 * Moves the marker's image onto the palette's selected item on each update, and disables it when
 * there is no palette, item or selection.
 */
#include "app/SelectionMarker.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "kit/palettes/BrushesPaletteController.h"

namespace tintwell {

void SelectionMarker::Update() {
    engine::UIImage* image = marker.Get();
    if (!image)
        return;
    const BrushesPaletteController* list = palette.Get();
    const PaletteBrushItem* item = list ? list->CurrentSelectedItem() : nullptr;
    const engine::RectTransform* itemRect = item ? engine::RectTransform::Find(&item->GetObject()) : nullptr;
    const bool shown = itemRect && item->IsSelected;
    image->SetEnabled(shown);
    // Takes the middle of the item's rect, so the item's pivot does not matter.
    if (shown)
        image->GetRectTransform().SetPosition(itemRect->TransformPoint(itemRect->GetRect().Center()));
}

} // namespace tintwell
