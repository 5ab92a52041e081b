#pragma once

#include "data/ColorDescriptor.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "kit/list/SelectableItemsListController.h"
#include "kit/palettes/PaletteColorItem.h"
#include "painting/BrushBase.h"

#include <memory>
#include <vector>

namespace tintwell {

// The painting screen's column of colour buttons: the colour set of CurrentBrush, one item per entry,
// named "Color0", "Color1", … in palette order. Choosing a colour stores it on the brush's asset as
// its preferred stroke colour.
class ColorsPaletteController
    : public engine::ComponentOf<
          ColorsPaletteController,
          SelectableItemsListController<std::shared_ptr<ColorDescriptor>, PaletteColorItem>> {
public:
    engine::Handle<engine::Object> mainPanel;
    // The brush whose colour set is shown; the HUD may re-target it without rebuilding.
    engine::Handle<BrushBase> CurrentBrush;

    // Re-targets the palette, and with `initialize` rebuilds its items from the brush's colour set.
    void PopulatePalette(BrushBase* targetBrush, bool initialize);
    std::vector<std::shared_ptr<ColorDescriptor>> GetItems() override;

    // After the end of the frame, selects the item of that very entry (true) or else the first item
    // (false), scrolled into view.
    engine::Task<bool> SelectPaletteColorAsync(std::shared_ptr<ColorDescriptor> colorDescriptor);
    engine::Task<> SelectFirstItemAsync();
    engine::Task<> SelectPaletteItemAsync(PaletteColorItem* paletteColorItem);

    // Selects even the current item again, so that the colour is stored every time.
    void SelectItem(PaletteColorItem* itemToSelect) override;
    void OnItemSelected(PaletteColorItem* selectedItem) override;

    void Show();
    void Hide();

protected:
    void OnSelectableItemInitialized(PaletteColorItem* item) override;
};

} // namespace tintwell
