/*
 * Loads the shipped data in one pass and cross-checks the parts that depend on each other: the
 * drawings against the categories, and the imported category against the drawings. Files are read
 * in a fixed order, and the first failure ends the load. If that happens once the drawings are
 * stored in the result, their templates are destroyed in the scene before the error goes on to the
 * caller. After a successful load, Animation finds the animations by use.
 */
#include "data/ShippedAssets.h"

#include "data/AssetFolder.h"
#include "data/AssetLoadError.h"
#include "data/BrushesAssetLoader.h"
#include "data/CategoriesLoader.h"
#include "data/DrawingsDBLoader.h"
#include "data/UiAssetsLoader.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace tintwell {

namespace {

constexpr std::string_view CategoriesFile = "categories.json";
constexpr std::string_view ImportedCategoryFile = "imported-category.json";

// Checks both directions: first that every key in the catalogue has a category, then that each
// category matches drawings of its own key alone, has at least one, and stands at the catalogue's
// index.
void CheckCategoriesAgainstCatalogue(const std::vector<CategoryDescriptor>& categories,
                                     const DrawingsDB& drawings) {
    for (const std::string& key : drawings.CategoryKeys())
        if (std::none_of(categories.begin(), categories.end(), [&](const auto& c) { return c.key == key; }))
            throw AssetLoadError(CategoriesFile, "categories",
                                 "has no category \"" + key + "\" for the drawings named after it");
    for (const CategoryDescriptor& category : categories) {
        // displayOrder serves as the array index in error paths: 2 gives "categories[2]".
        const std::string field = "categories[" + std::to_string(category.displayOrder) + "]";
        auto own = drawings.GetDrawingItems(category.key);
        // The lookup is not relied on to match whole keys, so each item's key is worked out from
        // its name and compared. An empty result passes here and is caught by the next check.
        if (std::ranges::any_of(own, [&](const DrawingItem& item) {
                return DrawingsDB::CategoryKey(item.Name()) != category.key;
            }))
            throw AssetLoadError(CategoriesFile, field + ".key",
                                 "\"" + category.key + "\" also matches drawings of another category");
        if (own.begin() == own.end())
            throw AssetLoadError(CategoriesFile, field + ".key", "\"" + category.key + "\" has no drawings");
        if (drawings.GetCategoryIndex(category.key) != category.displayOrder)
            throw AssetLoadError(CategoriesFile, field + ".displayOrder",
                                 "must be the catalogue's index " +
                                     std::to_string(drawings.GetCategoryIndex(category.key)) + " of \"" +
                                     category.key + "\"");
    }
}

} // namespace

ShippedAssets ShippedAssets::Load(AssetFolder& assets, engine::Scene& scene, engine::Object* templatesParent,
                                  const engine::ShaderRegistry& shaders) {
    ShippedAssets shipped;
    try {
        DrawingsDBFiles drawingFiles(assets);
        shipped.ui = LoadUiAssets(assets);
        // Each use names its own file: "DoneButtonShown" is read from
        // animations/DoneButtonShown.json.
        for (std::string_view use : AnimationUses)
            shipped.animations.emplace(use, assets.LoadAnimation("animations/" + std::string(use) + ".json"));
        shipped.categories = LoadCategories(assets, CategoriesFile);
        // One map serves the whole brush load, so brushes naming the same colour set share it.
        ColorsAssetsByPath colorSets;
        shipped.brushes = LoadBrushesAsset(assets, shaders, colorSets);
        shipped.drawings = LoadDrawingsDB(assets, scene, templatesParent, std::move(drawingFiles));
        CheckCategoriesAgainstCatalogue(shipped.categories, shipped.drawings);
        // The count is the next free position: after five categories at 0 to 4, the imported one
        // gets 5.
        shipped.importedCategory =
            LoadRunTimeCategory(assets, ImportedCategoryFile, static_cast<int>(shipped.categories.size()));
        auto taken = shipped.drawings.GetDrawingItems(shipped.importedCategory.key);
        if (taken.begin() != taken.end())
            throw AssetLoadError(ImportedCategoryFile, "category.key",
                                 "\"" + shipped.importedCategory.key + "\" matches shipped drawings");
    } catch (...) {
        // The templates are objects in the scene, so they are destroyed explicitly before the
        // error is rethrown.
        for (const DrawingItem& item : shipped.drawings.allDrawings)
            scene.Destroy(item.artWorkTemplate.Get());
        throw;
    }
    return shipped;
}

const std::shared_ptr<const AnimationAsset>& ShippedAssets::Animation(std::string_view use) const {
    auto it = animations.find(use);
    if (it == animations.end())
        throw std::out_of_range("no animation for \"" + std::string(use) + "\"");
    return it->second;
}

} // namespace tintwell
