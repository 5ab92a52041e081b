/*
 * Shows the colour set of one brush and stores the chosen colour on that brush's asset. The
 * asynchronous selections meet in SelectPaletteItemAsync, which waits for the layout, scrolls to
 * the item and selects it. The selection then comes back through OnItemSelected, where the colour
 * is stored.
 */
#include "kit/palettes/ColorsPaletteController.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/Utilities.h"

#include <string>

namespace tintwell {

void ColorsPaletteController::PopulatePalette(BrushBase* targetBrush, bool initialize) {
    // Set before Initialize, because GetItems reads it. Without `initialize` the old items stay,
    // but colours chosen from them are stored on the new brush's asset.
    CurrentBrush = targetBrush;
    if (initialize)
        Initialize();
}

std::vector<std::shared_ptr<ColorDescriptor>> ColorsPaletteController::GetItems() {
    auto* brush = CurrentBrush.Get();
    if (!brush || !brush->brushAsset)
        return {};
    return brush->brushAsset->GetAllColors();
}

void ColorsPaletteController::OnSelectableItemInitialized(PaletteColorItem* item) {
    // The number is the count of children at this moment, so "Color0" for the first item depends
    // on the name being given before the item joins the list.
    item->GetObject().SetName("Color" + std::to_string(children.size()));
}

engine::Task<bool>
ColorsPaletteController::SelectPaletteColorAsync(std::shared_ptr<ColorDescriptor> colorDescriptor) {
    if (colorDescriptor)
        for (auto& child : children)
            if (auto* item = child.Get(); item && item->ItemData == colorDescriptor) {
                co_await SelectPaletteItemAsync(item);
                co_return true;
            }
    co_await SelectFirstItemAsync();
    co_return false;
}

engine::Task<> ColorsPaletteController::SelectFirstItemAsync() {
    // An empty palette passes null on, which ends in SelectPaletteItemAsync without a selection.
    co_await SelectPaletteItemAsync(children.empty() ? nullptr : children.front().Get());
}

engine::Task<> ColorsPaletteController::SelectPaletteItemAsync(PaletteColorItem* paletteColorItem) {
    // Items made in this frame are laid out by its end.
    engine::Handle<PaletteColorItem> item = paletteColorItem;
    // The palette may be rebuilt during this wait, so the item is held by a handle and checked
    // again afterwards; a raw pointer could dangle.
    co_await engine::EndOfFrame();
    if (!item)
        co_return;
    engine::Object* root = itemsContentRoot.Get();
    // Without a scroll view around the items the scrolling is skipped and the item is still
    // selected.
    if (auto* scrollView = root ? root->GetComponentInParent<engine::ScrollRect>() : nullptr)
        Utilities::BringChildIntoView(*scrollView, engine::RectTransform::Of(item->GetObject()));
    SelectItem(item.Get());
}

void ColorsPaletteController::SelectItem(PaletteColorItem* itemToSelect) {
    itemToSelect->Select(true);
}

void ColorsPaletteController::OnItemSelected(PaletteColorItem* selectedItem) {
    SelectableItemsListController::OnItemSelected(selectedItem);
    // The brush is read at the time of the choice, so a palette that has been re-targeted writes
    // to its current brush.
    if (auto* brush = CurrentBrush.Get(); brush && brush->brushAsset && selectedItem)
        brush->brushAsset->SetPrefferedColor(selectedItem->colorDescriptor);
}

void ColorsPaletteController::Show() {
    if (auto* panel = mainPanel.Get())
        panel->SetActive(true);
}

void ColorsPaletteController::Hide() {
    if (auto* panel = mainPanel.Get())
        panel->SetActive(false);
}

} // namespace tintwell
