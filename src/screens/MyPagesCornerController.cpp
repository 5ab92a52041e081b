/*
 * Keeps a list of tiles in step with the imported pages. Refresh discards the old tiles and copies
 * the template once per page name; each picture is drawn asynchronously and put in its tile when
 * ready. A tile's bin asks through the dialog before the page is removed. Page names tie the parts
 * together: they are built into the tiles' names, and ShownPages reads them back from there.
 * Changes to the pages rebuild the tiles only while the panel is shown, since Open rebuilds them
 * anyway.
 */
#include "screens/MyPagesCornerController.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "screens/DialogController.h"
#include "screens/GalleryItem.h"
#include "screens/ImportedPagesController.h"
#include "screens/PagePictureTexture.h"
#include "services/Utilities.h"

#include <exception>

namespace tintwell {

void MyPagesCornerController::Start() {
    Close();
    if (ImportedPagesController* pages = importedPages.Get())
        pages->onPagesChanged.AddListener([this] {
            if (IsShown())
                Refresh();
        });
}

void MyPagesCornerController::Open() {
    // Filled before the panel appears, so tiles from the last visit are not seen.
    Refresh();
    if (engine::Object* panel = mainPanel.Get())
        panel->SetActive(true);
}

void MyPagesCornerController::Close() {
    if (engine::Object* panel = mainPanel.Get())
        panel->SetActive(false);
}

bool MyPagesCornerController::IsShown() const {
    const engine::Object* panel = mainPanel.Get();
    return panel && panel->ActiveInHierarchy();
}

void MyPagesCornerController::Refresh() {
    engine::RectTransform* root = tilesRoot.Get();
    const engine::Object* tile = tileTemplate.Get();
    const ImportedPagesController* pages = importedPages.Get();
    // If one of the three is gone, the present tiles and the note stay as they are.
    if (!root || !tile || !pages)
        return;
    // Every child of the root goes, so the template must live elsewhere. The rising index relies
    // on Destroy leaving the child in the list for now; ShownPages skips such children.
    for (std::size_t i = 0; i < root->GetObject().ChildCount(); ++i)
        GetScene().Destroy(root->GetObject().Child(i));
    const std::vector<std::string> names = pages->Names();
    for (const std::string& name : names) {
        engine::Object* copy = GetScene().Instantiate(*tile, &root->GetObject());
        copy->SetName(TileName(name));
        copy->SetActive(true);
        if (engine::Object* bin = copy->FindChild(RemoveButtonName)) {
            // Renamed only after FindChild has found it by the template's name.
            bin->SetName(RemoveButtonNameOf(name));
            // The name is captured by copy because the list it comes from ends with Refresh, while
            // the button lives on.
            if (auto* button = bin->GetComponent<engine::Button>())
                button->onClick.AddListener([this, name] { RemovePage(name); });
        }
        if (engine::Object* picture = copy->FindChild(PictureName))
            ShowPictureAsync(picture->GetComponent<engine::UIImage>(), name);
    }
    if (engine::Object* note = emptyNote.Get())
        note->SetActive(names.empty());
}

// Runs on after Refresh has returned, so it takes the name by value and the image as a handle.
engine::Task<> MyPagesCornerController::ShowPictureAsync(engine::Handle<engine::UIImage> picture,
                                                         std::string page) {
    const ImportedPagesController* pages = importedPages.Get();
    const DrawingItem* item = pages && pages->drawingsDB ? pages->drawingsDB->GetDrawingItem(page) : nullptr;
    const engine::Object* artwork = item ? item->artWorkTemplate.Get() : nullptr;
    // A page without a drawing item or artwork keeps the picture its tile was copied with.
    if (!artwork)
        co_return;
    try {
        std::shared_ptr<engine::Texture> texture =
            co_await DrawPagePictureAsync(*artwork, DrawingItem::MaxPictureHeight);
        // The tile may have gone while the picture was drawn.
        if (engine::UIImage* image = picture.Get(); image && texture) {
            image->sprite = Utilities::CreateSprite(texture);
            image->preserveAspect = true;
        }
    } catch (const std::exception& error) {
        // Refresh does not await this task, so a failure is reported here and costs only this one
        // picture.
        Utilities::PrintWarning("my pages: the picture of " + page + " cannot be shown: " + error.what());
    }
}

void MyPagesCornerController::RemovePage(const std::string& name) {
    RemovePageAsync(name);
}

// Holds its own copy of the name: a Refresh during the question destroys the tile whose listener
// owns the other one.
engine::Task<> MyPagesCornerController::RemovePageAsync(std::string name) {
    DialogController* dialog = removeDialog.Get();
    // A tap on a bin while the question is already open is dropped, not queued.
    if (!dialog || dialog->IsDisplayed())
        co_return;
    if (co_await dialog->ShowDialogAsync() != 0)
        co_return;
    // Looked up after the answer, as the component may have gone while the dialog was open.
    ImportedPagesController* pages = importedPages.Get();
    try {
        if (pages)
            pages->Remove(name);
    } catch (const std::exception& error) {
        Utilities::PrintWarning("my pages: the page " + name + " cannot be removed: " + error.what());
    }
}

std::vector<std::string> MyPagesCornerController::ShownPages() const {
    std::vector<std::string> shown;
    const engine::RectTransform* root = tilesRoot.Get();
    if (!root)
        return shown;
    constexpr std::string_view Prefix = "MyPagesTile-";
    for (std::size_t i = 0; i < root->GetObject().ChildCount(); ++i) {
        const engine::Object* tile = root->GetObject().Child(i);
        // Leaves out tiles that Refresh has destroyed but that are still listed.
        // "MyPagesTile-MyPages-0001" loses its 12-character prefix and gives "MyPages-0001".
        if (!tile->IsDestroyed() && tile->Name().starts_with(Prefix))
            shown.push_back(tile->Name().substr(Prefix.size()));
    }
    return shown;
}

} // namespace tintwell
