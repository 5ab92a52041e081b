/*
 * Builds the tiles for one category and moves the child between menu, gallery and painting screen.
 * GetItems derives each drawing's painted tag from the PNG names in the data folder and writes it
 * on the artwork template itself, so the mark is shared by everything that reads the template. A
 * tap goes through OnItemSelected to OpenAsync, which prepares the page while the gallery is still
 * in sight and hides the gallery afterwards. GoBack clears the tiles and the page before the menu
 * returns. The opening flag and the panel's visibility guard the wait while a page is prepared.
 */
#include "screens/GalleryController.h"

#include "data/DrawingItem.h"
#include "engine/core/FreeMemory.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "painting/PaintController.h"
#include "screens/HUDController.h"
#include "screens/MainMenuController.h"
#include "services/Utilities.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace tintwell {

void GalleryController::Initialize(std::string category) {
    // GetItems and OnSelectableItemInitialized both read targetCategory, so it has to be set
    // before the list is built.
    targetCategory = std::move(category);
    Initialize();
}

std::vector<DrawingItem> GalleryController::GetItems() {
    std::vector<DrawingItem> result;
    if (!drawingsDB)
        return result;
    const std::vector<std::string> files = SavedPaintings();
    for (const DrawingItem& item : drawingsDB->GetDrawingItems(targetCategory)) {
        // The tag sits on the template and outlasts the list, so it is cleared first; otherwise a
        // drawing whose PNG has been deleted would keep its painted mark.
        SetDrawingAsNotUserModified(item);
        if (ThereIsPngWithSameArtworkName(files, item.Name()))
            SetDrawingItemAsUserModified(item);
        result.push_back(item);
    }
    return result;
}

std::vector<std::string> GalleryController::SavedPaintings() const {
    if (!dataFolder)
        return {};
    try {
        return dataFolder->ListFiles("*.png");
    } catch (const std::exception& error) {
        // An unreadable folder shows every page unpainted rather than no gallery at
        // all.
        Utilities::PrintWarning(std::string("gallery: the saved paintings cannot be listed: ") +
                                error.what());
        return {};
    }
}

void GalleryController::OnSelectableItemInitialized(GalleryItem* item) {
    if (!drawingsDB)
        return;
    // The category's index picks both the frame colour and the back button's picture. A list too
    // short for the index leaves that part's look as it is, and an unknown category changes
    // neither.
    const int index = drawingsDB->GetCategoryIndex(targetCategory);
    if (index < 0)
        return;
    const auto at = static_cast<std::size_t>(index);
    if (engine::UIImage* frame = item->outsideFrame.Get(); frame && at < categoriesColors.size())
        frame->color = categoriesColors[at];
    if (engine::Button* back = backButton.Get(); back && at < backButtons.size())
        if (auto* image = back->GetComponent<engine::UIImage>())
            image->sprite = backButtons[at];
}

void GalleryController::SelectItem(GalleryItem* item) {
    item->Select(false);
}

void GalleryController::OnItemSelected(GalleryItem* item) {
    // A tap during the wait is dropped before the base class hears of it, so the selection keeps
    // matching the page that is on its way.
    if (opening)
        return;
    SelectableItemsListController::OnItemSelected(item);
    OpenAsync(item->ItemData.artWorkTemplate);
}

engine::Task<> GalleryController::OpenAsync(engine::Handle<engine::Object> artwork) {
    opening = true;
    if (PaintController* paint = paintController.Get(); paint && artwork)
        co_await paint->PrepareAsync(*artwork);
    // Cleared ahead of the early return below: if it stayed set after the child went back, no tile
    // would open a page again.
    opening = false;
    // The child may have gone back while the sheet was made ready.
    if (!IsMainPanelVisible())
        co_return;
    // The controller and the artwork are looked up again because either may have gone during the
    // wait. The page is set up before Hide, so the gallery leaves only when there is something to
    // show in its place.
    if (PaintController* paint = paintController.Get(); paint && artwork)
        paint->Initialize(*artwork, true);
    Hide();
    // The whole screen changes, and its first composing samples the page's pictures at the size
    // shown: that is spread over a few frames while the gallery stays in sight.
    ComposeNextChangeInSteps(PageOpeningFrames);
}

void GalleryController::ComposeNextChangeInSteps(int frames) {
    // Without a renderer or a backend no stepping is asked for, and the change of screen goes
    // ahead all the same.
    if (auto* renderer = GetScene().GetSystem<engine::Renderer>(); renderer && renderer->Backend())
        renderer->Backend()->ComposeInSteps(frames);
}

void GalleryController::Show() {
    // The back button is switched separately from the panel here and in Hide, while
    // IsMainPanelVisible looks at the panel alone.
    if (engine::Object* panel = mainPanel.Get())
        panel->SetActive(true);
    if (engine::Button* back = backButton.Get())
        back->GetObject().SetActive(true);
}

void GalleryController::ShowComposedInSteps() {
    Show();
    ComposeNextChangeInSteps(GalleryOpeningFrames);
}

void GalleryController::Hide() {
    if (engine::Object* panel = mainPanel.Get())
        panel->SetActive(false);
    if (engine::Button* back = backButton.Get())
        back->GetObject().SetActive(false);
}

bool GalleryController::IsMainPanelVisible() const {
    engine::Object* panel = mainPanel.Get();
    return panel && panel->ActiveInHierarchy();
}

void GalleryController::GoBack() {
    GoBackAsync();
}

engine::Task<> GalleryController::GoBackAsync() {
    // Hiding comes first so that an OpenAsync still waiting for its sheet finds the panel hidden
    // and stops, rather than opening a page over the menu.
    Hide();
    // The menu opens a gallery afresh each time: the tiles' pictures would only take memory.
    Clear();
    if (HUDController* hud = hUDController.Get())
        hud->HideHUD();
    if (PaintController* paint = paintController.Get())
        paint->Clear();
    if (MainMenuController* menu = mainMenuController.Get())
        co_await menu->ShowAsync();
    // The tiles are gone by now.
    engine::ReturnFreeMemory();
}

void GalleryController::ReInitializeGalleryItem(std::string_view modifiedArtWorkName) {
    for (const auto& child : children)
        if (GalleryItem* tile = child.Get(); tile && tile->ItemData.Name() == modifiedArtWorkName) {
            // The tag is not touched here and the folder is not listed again: a new painted mark
            // has to be set through SetDrawingItemAsUserModified beforehand. Only the first tile
            // with the name is redone, which relies on names being unique within the category.
            tile->Initialize(this, tile->ItemData);
            return;
        }
}

const DrawingItem*
GalleryController::GetDrawingItemFromArtWorkInstance(const engine::Object& artWorkInstance) const {
    // The lookup goes by object name, so an instance must keep its drawing's name; a renamed copy
    // no longer leads to its own entry.
    return drawingsDB ? drawingsDB->GetDrawingItem(artWorkInstance.Name()) : nullptr;
}

void GalleryController::SetDrawingItemAsUserModified(const DrawingItem& drawingItem) {
    if (engine::Object* artwork = drawingItem.artWorkTemplate.Get())
        artwork->SetTag(std::string(DrawingItem::PaintedTag));
}

void GalleryController::SetDrawingAsNotUserModified(const DrawingItem& drawingItem) {
    if (engine::Object* artwork = drawingItem.artWorkTemplate.Get())
        artwork->SetTag(std::string(DrawingItem::UnpaintedTag));
}

bool GalleryController::ThereIsPngWithSameArtworkName(const std::vector<std::string>& files,
                                                      std::string_view artWorkName) {
    return std::any_of(files.begin(), files.end(), [&](const std::string& file) {
        // The whole name without folder and extension must match, case included: "cat.png" marks
        // the drawing "cat", but neither "Cat" nor "cat_2".
        return std::filesystem::path(file).stem().string() == artWorkName;
    });
}

} // namespace tintwell
