/*
 * Keeps the row of brush buttons and the brush factory's current brush in step. The items come
 * from the factory's catalogue. A selected item hands its brush's name to the factory, while
 * showing the palette goes the other way and looks for the item that bears the name of the
 * factory's brush.
 */
#include "kit/palettes/BrushesPaletteController.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "painting/BrushBase.h"
#include "painting/BrushFactory.h"

#include <stdexcept>

namespace tintwell {

namespace {

const BrushBase* TemplateOf(const PaletteBrushItem& item) {
    return item.ItemData ? item.ItemData->brushTemplate.Get() : nullptr;
}

} // namespace

void BrushesPaletteController::Populate() {
    Initialize();
}

std::vector<std::shared_ptr<BrushDescriptor>> BrushesPaletteController::GetItems() {
    auto* factory = brushFactory.Get();
    // Without a factory or a catalogue the palette is simply built empty.
    if (!factory || !factory->availableBrushes)
        return {};
    return factory->availableBrushes->brushesDescriptors;
}

void BrushesPaletteController::OnSelectableItemInitialized(PaletteBrushItem* item) {
    if (const BrushBase* brush = TemplateOf(*item))
        item->GetObject().SetName(brush->GetObject().Name());
}

void BrushesPaletteController::Show() {
    if (auto* panel = mainPanel.Get())
        panel->SetActive(true);
    // Select(false) leaves an already selected item alone, so the old item is released first.
    // Otherwise the current brush's item would not be selected afresh, and the search for a
    // default would stop at the old item.
    if (auto* current = CurrentSelectedItem())
        current->DeSelect();
    auto* factory = brushFactory.Get();
    const BrushBase* selected = factory ? factory->SelectedBrush() : nullptr;
    if (selected)
        SelectItem(selected);
    else
        SelectFirstDefaultItemIfNoneIsSelected();
}

void BrushesPaletteController::Hide() {
    if (auto* panel = mainPanel.Get())
        panel->SetActive(false);
}

void BrushesPaletteController::SelectFirstDefaultItemIfNoneIsSelected() {
    for (auto& child : children)
        if (auto* item = child.Get(); item && item->IsSelected)
            return;
    // When no entry is marked as default, nothing gets selected.
    for (auto& child : children)
        if (auto* item = child.Get(); item && item->ItemData && item->ItemData->isDefault) {
            SelectItem(item);
            return;
        }
}

void BrushesPaletteController::SelectItem(const BrushBase* brushItemToSelect) {
    if (!brushItemToSelect)
        return;
    // Names are compared, not addresses, so a brush object other than the entry's own template
    // still finds its button.
    const std::string& name = brushItemToSelect->GetObject().Name();
    for (auto& child : children)
        if (auto* item = child.Get()) {
            const BrushBase* brush = TemplateOf(*item);
            if (brush && brush->GetObject().Name() == name) {
                SelectItem(item);
                return;
            }
        }
}

void BrushesPaletteController::SelectItem(PaletteBrushItem* itemToSelect) {
    itemToSelect->Select(false);
}

void BrushesPaletteController::OnItemSelected(PaletteBrushItem* selectedItem) {
    SelectableItemsListController::OnItemSelected(selectedItem);
    auto* factory = brushFactory.Get();
    const BrushBase* brush = selectedItem ? TemplateOf(*selectedItem) : nullptr;
    // The base class has already recorded the selection here, so an item without a template is
    // still the selected one while the factory keeps its brush.
    if (!factory || !brush)
        return;
    try {
        factory->SelectBrush(brush->GetObject().Name());
    } catch (const std::invalid_argument& error) {
        // A palette built from another catalogue than the factory's: the tap must not end the app.
        GetScene().GetCrashReporter().LogLine("brushes palette: the brush factory cannot select this brush");
        GetScene().GetCrashReporter().RecordException(error);
    }
}

} // namespace tintwell
