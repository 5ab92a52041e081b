/*
 * Sets up the child's own pages: a controller on the canvas that knows the importer, the
 * catalogue, the menu's category button and the refusal picture. The main menu must be built
 * first, because the button is looked up in its carousel by the category key. Stored pages are
 * loaded once the controller's fields are filled in. A separate hook reports the page names and
 * whether the corner's list is shown in the state dump.
 */
#include "app/ImportedPagesBuilder.h"

#include "app/Binding.h"
#include "app/ShapeSprites.h"
#include "app/UiElements.h"
#include "data/AssetLoadError.h"
#include "data/ShippedAssets.h"
#include "engine/core/Object.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/StateDump.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnappingCarousel.h"
#include "engine/ui/UIImage.h"
#include "kit/animated/Animated.h"
#include "painting/pages/PageImporter.h"
#include "screens/ImportedPagesController.h"
#include "screens/MainCategoryController.h"
#include "screens/MainMenuController.h"
#include "screens/MyPagesCornerController.h"

namespace tintwell {

namespace {

constexpr float RefusalSize = 220;
constexpr float RefusalRing = 14;
constexpr engine::Color RefusalRingColor{0.96f, 0.55f, 0.45f, 1};

// Builds a white disc with a ring and the category's picture, hidden at first, and returns the
// animation that shakes it. The images made here directly ignore touches.
Animated& BuildRefusal(const ImportedPagesInputs& in) {
    engine::RectTransform& disc = UiElements::Placed(in.canvas.GetObject(), "ImportRefused", {0.5f, 0.5f},
                                                     {0, 0}, {RefusalSize, RefusalSize});
    UiElements::AddImage(disc, in.shapes.Circle(static_cast<int>(RefusalSize)), engine::Color::White())
        .raycastTarget = false;
    UiElements::Decoration(disc.GetObject(), "Ring",
                           in.shapes.Circle(static_cast<int>(RefusalSize), RefusalRing), RefusalRingColor);
    // The inset is 220 * 0.18 = 39.6 units, which keeps the picture clear of the 14 unit ring.
    UiElements::Decoration(disc.GetObject(), "Icon", Sprite(in.shipped.importedCategory.carouselPicture),
                           engine::Color::White(), RefusalSize * 0.18f)
        .preserveAspect = true;
    auto* shake = disc.GetObject().AddComponent<Animated>();
    shake->animationAsset = {in.shipped.Animation("ParentalGateWrongAnswer")};
    disc.GetObject().SetActive(false);
    return *shake;
}

// Walks from the menu's carousel to its scroll content and looks there for a child named by the
// key. Gives null as soon as one link of that chain is absent, so a menu without this category
// does not stop the build.
MainCategoryController* CategoryButton(const MainMenuController& menu, const std::string& key) {
    const engine::SnappingCarousel* carousel = menu.categoriesCarousel.Get();
    const auto* view = carousel ? carousel->GetComponent<engine::ScrollRect>() : nullptr;
    const engine::RectTransform* row = view ? view->content.Get() : nullptr;
    engine::Object* button = row ? row->GetObject().FindChild(key) : nullptr;
    return button ? button->GetComponent<MainCategoryController>() : nullptr;
}

} // namespace

// Throws AssetLoadError before anything is added to the canvas when the shipped category's key
// differs from the importer's. The data folder must not be null, since it is dereferenced for the
// importer.
ImportedPagesController& BuildImportedPages(const ImportedPagesInputs& in) {
    if (in.shipped.importedCategory.key != PageImporter::CategoryKey)
        throw AssetLoadError("imported-category.json", "category.key",
                             "must be \"" + std::string(PageImporter::CategoryKey) +
                                 "\", the imported pages' key");
    auto* pages = in.canvas.GetObject().AddComponent<ImportedPagesController>();
    pages->importer = std::make_shared<const PageImporter>(*in.dataFolder);
    pages->drawingsDB = in.drawings;
    pages->templatesParent = &in.templatesParent;
    pages->categoryButton = CategoryButton(in.menu, in.shipped.importedCategory.key);
    pages->mainMenuController = &in.menu;
    pages->refusal = &BuildRefusal(in);
    pages->importAtStart = in.importAtStart;
    // Comes last, after the importer, the catalogue and the other fields are set.
    pages->LoadStoredPages();
    return *pages;
}

void InstallImportedPagesStateDump(engine::Scene& scene, ImportedPagesController& pages,
                                   MyPagesCornerController& corner) {
    // The hook can outlive both controllers, so it holds handles: a destroyed one is dumped as an
    // empty list or as false.
    engine::StateDump::Of(scene).AddDumpHook(
        [pages = engine::Handle<ImportedPagesController>(&pages),
         corner = engine::Handle<MyPagesCornerController>(&corner)](nlohmann::json& state) {
            state["imported"] = pages ? nlohmann::json(pages->Names()) : nlohmann::json::array();
            state["screens"]["myPages"] = corner && corner->IsShown();
        });
}

} // namespace tintwell
