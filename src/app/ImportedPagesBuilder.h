#pragma once

#include "data/DrawingsDB.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
class DataFolder;
class Object;
class RectTransform;
class Scene;
} // namespace engine

namespace tintwell {

class ImportedPagesController;
class MainMenuController;
class MyPagesCornerController;
class ShapeSprites;
struct ShippedAssets;

struct ImportedPagesInputs {
    engine::RectTransform& canvas; // above every screen: the "no" shows wherever the child is
    const ShippedAssets& shipped;
    ShapeSprites& shapes;
    MainMenuController& menu; // its carousel holds the category's button, named by its key
    std::shared_ptr<DrawingsDB> drawings;
    engine::Object& templatesParent;
    std::shared_ptr<const engine::DataFolder> dataFolder;
    std::vector<std::filesystem::path> importAtStart;
};

// Builds "My pages": its controller with the stored pages already in the catalogue, and the gentle
// "no", "ImportRefused", a picture that shakes when a picture cannot become a page.
ImportedPagesController& BuildImportedPages(const ImportedPagesInputs& inputs);

// Adds "imported" to the state dump, the imported pages' names in carousel order, and
// screens.myPages, the grown-ups' list of them.
void InstallImportedPagesStateDump(engine::Scene& scene, ImportedPagesController& pages,
                                   MyPagesCornerController& corner);

} // namespace tintwell
