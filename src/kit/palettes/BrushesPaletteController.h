#pragma once

#include "data/BrushDescriptor.h"
#include "engine/core/Handle.h"
#include "kit/list/SelectableItemsListController.h"
#include "kit/palettes/PaletteBrushItem.h"

#include <memory>
#include <vector>

namespace tintwell {

class BrushBase;
class BrushFactory;

// The painting screen's row of brush buttons, one per catalogue entry, each named after its brush.
// Choosing a brush makes it the brush factory's current brush; showing the palette re-selects the
// factory's current brush, or the first default brush when there is none yet.
class BrushesPaletteController
    : public engine::ComponentOf<
          BrushesPaletteController,
          SelectableItemsListController<std::shared_ptr<BrushDescriptor>, PaletteBrushItem>> {
public:
    engine::Handle<engine::Object> mainPanel;
    engine::Handle<BrushFactory> brushFactory;

    // Builds the items, once, when the palette starts.
    void Populate();
    std::vector<std::shared_ptr<BrushDescriptor>> GetItems() override;

    void Show();
    void Hide();
    void SelectFirstDefaultItemIfNoneIsSelected();
    // Selects the first item whose brush bears the same name; nothing when none does.
    void SelectItem(const BrushBase* brushItemToSelect);
    // A tap on the selected brush selects nothing again.
    void SelectItem(PaletteBrushItem* itemToSelect) override;
    void OnItemSelected(PaletteBrushItem* selectedItem) override;

protected:
    void Start() override { Populate(); }
    void OnSelectableItemInitialized(PaletteBrushItem* item) override;
};

} // namespace tintwell
