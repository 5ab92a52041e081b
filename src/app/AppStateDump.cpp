/*
 * Writes what the app is showing into a JSON object: visible screens, menu and gallery contents,
 * the open drawing and its replay, the selected brush and colour, and the stored preferences.
 * Install moves a set of references into a hook of the scene's state dump, and Write looks them up
 * anew whenever the hook runs. The helpers accept null and answer with null or empty values, so a
 * component that is gone changes the values but not the top-level keys.
 */
#include "app/AppStateDump.h"

#include "data/DrawingItem.h"
#include "engine/core/Object.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/StateDump.h"
#include "engine/ui/RectTransform.h"
#include "kit/palettes/ColorsPaletteController.h"
#include "painting/BrushFactory.h"
#include "painting/PaintController.h"
#include "screens/DialogController.h"
#include "screens/GalleryController.h"
#include "screens/HUDController.h"
#include "screens/LoaderController.h"
#include "screens/MainCategoryController.h"
#include "screens/MainMenuController.h"
#include "screens/TermsAndConditionController.h"

#include <string_view>

namespace tintwell {

namespace {

using Json = nlohmann::json;

// The keys the app stores, with whether each holds text.
constexpr std::pair<std::string_view, bool> PreferenceKeys[] = {{"MuteMusic", false},
                                                                {"MuteEffects", false},
                                                                {"WasRatedBefore", false},
                                                                {"WasAcceptedAgreement", false},
                                                                {"ShouldDisplayCrossPromo", false},
                                                                {"other_event", true},
                                                                {"LeftHanded", false},
                                                                {"MusicVolume", false},
                                                                {"EffectsVolume", false}};

template <class T>
Json NameOrNull(const T* object) {
    // Both branches are made Json explicitly, because a string and nullptr share no type for the
    // conditional.
    return object ? Json(object->GetObject().Name()) : Json(nullptr);
}

Json Menu(const MainMenuController* menu) {
    Json categories = Json::array();
    Json focused = nullptr;
    if (const engine::RectTransform* root = menu ? menu->CategoriesRoot() : nullptr)
        for (const MainCategoryController* category :
             root->GetObject().GetComponentsInChildren<MainCategoryController>(true)) {
            // The carousel's own, also while the menu is hidden; not a category it does not show.
            if (!category->GetObject().ActiveSelf())
                continue;
            categories.push_back(category->GetObject().Name());
            // Only the first category on focus counts: if both the second and the third say so,
            // the second is named. With none, the value stays null.
            if (category->IsOnFocus() && focused.is_null())
                focused = category->GetObject().Name();
        }
    return {{"categories", categories}, {"focused", focused}};
}

Json Gallery(const GalleryController* gallery) {
    Json tiles = Json::array();
    if (gallery)
        for (const auto& child : gallery->Children())
            if (const GalleryItem* tile = child.Get()) {
                // A tile without artwork is still listed, as not painted.
                const engine::Object* artwork = tile->ItemData.artWorkTemplate.Get();
                tiles.push_back({{"name", tile->ItemData.Name()},
                                 {"painted", artwork && artwork->Tag() == DrawingItem::PaintedTag},
                                 {"thumbnail", tile->LoadedThumbnail() != nullptr}});
            }
    return tiles;
}

// Finds the selected item by identity among the palette's children. Null means no selection, or
// one that is not among the children, and so differs from 0, the first colour.
Json ColorIndex(const ColorsPaletteController* palette) {
    const PaletteColorItem* current = palette ? palette->CurrentSelectedItem() : nullptr;
    if (!current)
        return nullptr;
    const auto& children = palette->Children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].Get() == current)
            return i;
    return nullptr;
}

// Only keys that exist are written, so a missing key can be told from a stored 0. The flag in the
// table picks the getter, and must match the type the key is stored with.
Json Preferences(const engine::PreferenceStore* store) {
    Json prefs = Json::object();
    if (store)
        for (const auto& [key, isText] : PreferenceKeys)
            if (store->HasKey(key))
                prefs[std::string(key)] = isText ? Json(store->GetString(key)) : Json(store->GetInt(key));
    return prefs;
}

} // namespace

void AppStateDump::Write(Json& state) const {
    const LoaderController* loaderController = loader.Get();
    // The panel is asked with its parents included, so a panel that is on under a hidden parent
    // does not count as shown.
    const engine::RectTransform* loaderPanel = loaderController ? loaderController->mainPanel.Get() : nullptr;
    state["screens"] = {{"terms", terms && terms->IsShown()},
                        {"menu", menu && menu->IsShown()},
                        {"gallery", gallery && gallery->IsMainPanelVisible()},
                        {"painting", hud && hud->IsShown()},
                        {"dialog", dialog && dialog->IsDisplayed()},
                        {"loader", loaderPanel && loaderPanel->GetObject().ActiveInHierarchy()}};
    state["menu"] = Menu(menu.Get());
    const PaintController* board = paint.Get();
    const engine::Object* drawing = board ? board->CurrentDrawing() : nullptr;
    // The pointer can still be set after the drawing was destroyed, so that is checked before its
    // name is read.
    state["drawing"] = drawing && !drawing->IsDestroyed() ? Json(drawing->Name()) : Json(nullptr);
    // Guards all that follows about the drawing: `board` may only be dereferenced where this is
    // true.
    const bool open = board && drawing && !drawing->IsDestroyed();
    state["isDirty"] = open && board->IsDirty();
    // Null means that no drawing is open, while 0 would mean an open drawing without paintable
    // parts.
    state["regions"] = open ? Json(board->GetPaintableImageParts().size()) : Json(nullptr);
    const CommandsRecorder* recorder = open ? board->commandsRecorder.Get() : nullptr;
    // Present only during a replay: a counter of 3 with ten captured commands gives command 3 of
    // 10.
    state["replay"] = recorder && board->IsReplaying()
                          ? Json{{"playing", true},
                                 {"command", recorder->Counter()},
                                 {"of", recorder->RecordedCommands().CapturedCommands().size()}}
                          : Json(nullptr);
    state["brush"] = NameOrNull(brushFactory ? brushFactory->SelectedBrush() : nullptr);
    state["colorIndex"] = ColorIndex(colorsPalette.Get());
    state["gallery"] = Gallery(gallery.Get());
    state["prefs"] = Preferences(preferences.get());
}

// The hook owns the moved-in dump, so the preference store it shares stays alive as long as the
// hook.
void AppStateDump::Install(engine::Scene& scene, AppStateDump dump) {
    engine::StateDump::Of(scene).AddDumpHook([dump = std::move(dump)](Json& state) { dump.Write(state); });
}

} // namespace tintwell
