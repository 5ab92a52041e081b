/*
 * Makes colouring pages out of picture files and keeps them in step with the catalogue and the
 * menu. Paths wait in a queue that one coroutine empties: a worker makes each page, then AddPage
 * loads its template into drawingsDB, ShowCategory brings up the button and onPagesChanged is
 * raised. Stored pages come in through the same AddPage at start-up. The queue and the importing
 * flag have no lock, so the calls belong on the main thread.
 */
#include "screens/ImportedPagesController.h"

#include "data/ArtworkTemplateLoader.h"
#include "data/AssetFolder.h"
#include "data/AssetLoadError.h"
#include "engine/async/Awaiters.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/ReadRegularFile.h"
#include "engine/ui/SnappingCarousel.h"
#include "kit/animated/Animated.h"
#include "painting/pages/PageImporter.h"
#include "screens/MainCategoryController.h"
#include "screens/MainMenuController.h"

#include <algorithm>
#include <exception>

namespace tintwell {

namespace {

// How long the "no" stays on screen after it began.
constexpr double RefusalSeconds = 1.6;

// The path is relative to the folder AddPage opens, so "cat" gives "pages/cat.json"; the error
// texts use it too.
std::string TemplatePath(const std::string& name) {
    return "pages/" + name + ".json";
}

} // namespace

void ImportedPagesController::LoadStoredPages() {
    if (!importer)
        return;
    for (const std::string& name : importer->Names())
        AddPage(name);
    // Asks the catalogue and not the importer: if AddPage left out every stored page, the button
    // stays hidden.
    if (!Names().empty())
        ShowCategory(false);
    else if (MainCategoryController* button = categoryButton.Get())
        button->GetObject().SetActive(false);
}

void ImportedPagesController::Start() {
    for (std::filesystem::path& file : importAtStart)
        Import(std::move(file));
    importAtStart.clear();
}

// False means either that the catalogue already has the name, which passes silently, or that the
// template could not be loaded, which is logged. The importer must be set.
bool ImportedPagesController::AddPage(const std::string& name) {
    if (!drawingsDB || drawingsDB->GetDrawingItem(name))
        return false;
    const std::filesystem::path folder = importer->DataFolder().Root() / PageImporter::Folder;
    try {
        // Read as the shipped pages are, through the asset folder's checked reads, and afresh each
        // time: a page made later may bear the name of one removed before.
        AssetFolder assets(folder);
        engine::Object* root =
            LoadArtworkTemplate(assets, GetScene(), TemplatePath(name), templatesParent.Get()).root;
        // Remove and the duplicate check look pages up by name, so a file "a" whose root is called
        // "b" is refused. The root is destroyed before the throw, because the handler below has no
        // pointer to it.
        if (root->Name() != name) {
            GetScene().Destroy(root);
            throw AssetLoadError(TemplatePath(name), "name", "is not the file's name \"" + name + "\"");
        }
        drawingsDB->allDrawings.push_back({root});
        return true;
    } catch (const AssetLoadError& error) {
        engine::Log::Warning("my pages: the page " + name + " is left out: " + error.what());
        return false;
    }
}

// While a batch is running the path is only queued; the running loop looks at the queue again
// after each picture and takes it then.
void ImportedPagesController::Import(std::filesystem::path file) {
    queue.push_back(std::move(file));
    if (!importing)
        ImportQueuedAsync();
}

engine::Task<> ImportedPagesController::ImportQueuedAsync() {
    importing = true;
    while (!queue.empty()) {
        // Taken out before the wait, so the queue holds only pictures not yet begun, and the local
        // path is still there for the messages afterwards.
        const std::filesystem::path file = std::move(queue.front());
        queue.pop_front();
        std::string name;
        std::string refusal;
        try {
            // A named awaiter: GCC mishandles the lambda's captures as a temporary of the co_await
            // expression.
            engine::RunOnWorker make([importer = importer, file] {
                // The worker has its own copies of the shared pointer and the path, and touches no
                // member of this component.
                return importer->Import(engine::ReadRegularFile(file, PageImporter::MaxFileBytes));
            });
            name = co_await make;
        } catch (const std::exception& error) {
            refusal = error.what();
        }
        if (!refusal.empty()) {
            // Only a failed import gets the "no". A page that was made but that AddPage turns away
            // raises no event, and the loop goes on.
            Refuse(file, refusal);
        } else if (AddPage(name)) {
            engine::Log::Info("my pages: " + file.string() + " became the page " + name);
            ShowCategory(true);
            onPagesChanged.Invoke();
        }
    }
    importing = false;
}

void ImportedPagesController::Refuse(const std::filesystem::path& file, const std::string& why) {
    engine::Log::Warning("my pages: " + file.string() + " cannot become a page: " + why);
    Animated* no = refusal.Get();
    if (!no || no->animationAsset.empty())
        return;
    no->GetObject().SetActive(true);
    no->Animate();
    HideRefusalAsync();
}

// Counts the refusals still waiting. With refusals at 0 s and 1 s the count is 2; at 1.6 s it
// drops to 1 and the "no" stays, and at 2.6 s it reaches 0 and the "no" is hidden.
engine::Task<> ImportedPagesController::HideRefusalAsync() {
    ++refusalsShowing;
    co_await engine::WaitSeconds(RefusalSeconds);
    // The last refusal's "no" is the one that decides when it goes.
    if (--refusalsShowing == 0)
        if (Animated* no = refusal.Get())
            no->GetObject().SetActive(false);
}

void ImportedPagesController::ShowCategory(bool bringIntoView) {
    MainCategoryController* button = categoryButton.Get();
    if (!button)
        return;
    button->GetObject().SetActive(true);
    if (MainMenuController* menu = mainMenuController.Get()) {
        menu->OnCategorySelectedInitializeGalleryAndOpenIt(*button);
        // A page just made is shown where it went: the carousel turns to its category.
        if (engine::SnappingCarousel* carousel = menu->categoriesCarousel.Get(); carousel && bringIntoView)
            if (const engine::Object* row = button->GetObject().Parent()) {
                // Inactive children are not counted as panels. With six children, one of them
                // inactive, shown is 5 and the carousel goes to panel 4. This holds as long as the
                // button is the last active child of its row.
                int shown = 0;
                for (std::size_t i = 0; i < row->ChildCount(); ++i)
                    shown += row->Child(i)->ActiveSelf() ? 1 : 0;
                carousel->GoToPanel(shown - 1);
            }
    }
}

// The stored page goes first, then the catalogue entry. A page that was left out at start-up has
// no entry, so the importer's answer is returned and no event is raised.
bool ImportedPagesController::Remove(const std::string& name) {
    if (!importer || !drawingsDB)
        return false;
    const bool existed = importer->Remove(name);
    auto& drawings = drawingsDB->allDrawings;
    const std::vector<std::string> names = Names();
    // Names() lists imported pages only, so the name of a shipped page ends here and its template
    // is not destroyed.
    if (std::ranges::find(names, name) == names.end())
        return existed;
    const auto entry =
        std::ranges::find_if(drawings, [&](const DrawingItem& item) { return item.Name() == name; });
    if (entry == drawings.end())
        return existed;
    // The template is reached through the entry, so it has to be destroyed before erase
    // invalidates the iterator.
    GetScene().Destroy(entry->artWorkTemplate.Get());
    drawings.erase(entry);
    // Asked afresh, since the list above was taken while the page was still in the catalogue.
    if (Names().empty())
        if (MainCategoryController* button = categoryButton.Get()) {
            // Its music is not left playing at the volume it had while it was in focus.
            button->UpdateMusicVolume(0);
            button->GetObject().SetActive(false);
        }
    onPagesChanged.Invoke();
    return true;
}

std::vector<std::string> ImportedPagesController::Names() const {
    std::vector<std::string> names;
    if (!drawingsDB)
        return names;
    // Each item's own key is compared as well, so an item GetDrawingItems returns under a
    // different key is dropped.
    for (const DrawingItem& item : drawingsDB->GetDrawingItems(std::string(PageImporter::CategoryKey)))
        if (DrawingsDB::CategoryKey(item.Name()) == PageImporter::CategoryKey)
            names.push_back(item.Name());
    return names;
}

} // namespace tintwell
