#pragma once

#include "data/DrawingsDB.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace tintwell {

class Animated;
class MainCategoryController;
class MainMenuController;
class PageImporter;

// "My pages": the pages made of a grown-up's own pictures. Pictures dropped on the window or named at
// start are made into pages one after the other on a worker and join the catalogue, after the shipped
// pages; the category's button shows on the carousel while there is at least one. A picture that
// cannot become a page is logged in one line and answered on screen with a gentle "no", nothing more.
class ImportedPagesController : public engine::ComponentOf<ImportedPagesController> {
public:
    std::shared_ptr<const PageImporter> importer;
    std::shared_ptr<DrawingsDB> drawingsDB;
    // Where the pages' templates live, never shown.
    engine::Handle<engine::Object> templatesParent;
    engine::Handle<MainCategoryController> categoryButton;
    engine::Handle<MainMenuController> mainMenuController;
    // Played when a picture is refused.
    engine::Handle<Animated> refusal;
    // Pictures to make pages of once the app runs, in order.
    std::vector<std::filesystem::path> importAtStart;
    // Raised after a page came or went.
    engine::Event<> onPagesChanged;

    // The stored pages into the catalogue, in the order they were made; at start-up, on the main
    // thread. A page whose files are damaged is left out with a line in the log.
    void LoadStoredPages();
    // Makes a page of a picture file; returns at once.
    void Import(std::filesystem::path file);
    // Removes a page with its files and its painting; false when there is no such page.
    bool Remove(const std::string& name);

    // The imported pages' names, in carousel order.
    std::vector<std::string> Names() const;
    bool IsImporting() const { return importing; }

protected:
    void Start() override;

private:
    engine::Task<> ImportQueuedAsync();
    engine::Task<> HideRefusalAsync();
    bool AddPage(const std::string& name);
    void Refuse(const std::filesystem::path& file, const std::string& why);
    void ShowCategory(bool bringIntoView);

    std::deque<std::filesystem::path> queue;
    bool importing = false;
    int refusalsShowing = 0;
};

} // namespace tintwell
