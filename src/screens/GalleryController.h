#pragma once

#include "data/DrawingItem.h"
#include "data/DrawingsDB.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "kit/list/SelectableItemsListController.h"
#include "screens/GalleryItem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class DataFolder;
class Object;
class Sprite;
} // namespace engine

namespace tintwell {

class HUDController;
class MainMenuController;
class PaintController;

// The screen between the main menu and the painting screen: one tile per drawing of the chosen
// category, in catalogue order. It also keeps the drawings' painted marks, derived from the saved
// PNG files each time it is built.
class GalleryController
    : public engine::ComponentOf<GalleryController, SelectableItemsListController<DrawingItem, GalleryItem>> {
public:
    std::shared_ptr<const DrawingsDB> drawingsDB;
    engine::Handle<PaintController> paintController;
    engine::Handle<HUDController> hUDController;
    engine::Handle<MainMenuController> mainMenuController;
    engine::Handle<engine::Object> mainPanel;
    engine::Handle<engine::Button> backButton;
    // One per category index: the back button's picture and the tiles' frame colour.
    std::vector<std::shared_ptr<engine::Sprite>> backButtons;
    std::vector<engine::Color> categoriesColors;
    // The persistent data folder, where the saved paintings are.
    std::shared_ptr<const engine::DataFolder> dataFolder;
    // The frames the screen's change to an opened page is composed over.
    static constexpr int PageOpeningFrames = 6;
    // The frames the screen's change from the menu to the gallery is composed over.
    static constexpr int GalleryOpeningFrames = 4;

    const std::string& TargetCategory() const { return targetCategory; }

    using SelectableItemsListController::Initialize;
    using SelectableItemsListController::OnItemSelected;
    // Rebuilds every tile for the category.
    void Initialize(std::string targetCategory);
    std::vector<DrawingItem> GetItems() override;
    void OnSelectableItemInitialized(GalleryItem* item) override;
    void SelectItem(GalleryItem* item) override;
    void OnItemSelected(GalleryItem* item) override;

    void Show();
    // Shows the gallery in place of the menu, or of a page left with Done; its first screen, every
    // tile's frame and the stretched background sampled afresh, is composed over a few frames while
    // the screen before it stays in sight.
    void ShowComposedInSteps();
    void Hide();
    bool IsMainPanelVisible() const;
    // Back to the main menu; runs on after the press returns.
    void GoBack();
    // Re-runs the initialisation of the tile of that drawing: new mark, new thumbnail, unselected.
    void ReInitializeGalleryItem(std::string_view modifiedArtWorkName);

    const DrawingItem* GetDrawingItemFromArtWorkInstance(const engine::Object& artWorkInstance) const;
    static void SetDrawingItemAsUserModified(const DrawingItem& drawingItem);
    static void SetDrawingAsNotUserModified(const DrawingItem& drawingItem);
    static bool ThereIsPngWithSameArtworkName(const std::vector<std::string>& files,
                                              std::string_view artWorkName);

protected:
    void Start() override { Hide(); }

private:
    engine::Task<> GoBackAsync();
    // The gallery stays on screen while the page's sheet is made ready off the main thread.
    engine::Task<> OpenAsync(engine::Handle<engine::Object> artwork);
    std::vector<std::string> SavedPaintings() const;
    // The next change of screen is composed over `frames` frames, the last screen shown meanwhile.
    void ComposeNextChangeInSteps(int frames);

    std::string targetCategory;
    // A page is on its way: further taps on tiles open nothing.
    bool opening = false;
};

} // namespace tintwell
