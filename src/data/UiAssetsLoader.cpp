/*
 * Reads the UI roles file into a UiAssets. Icons and sounds are loaded on the spot, while fonts
 * are resolved to paths and checked to be regular files.
 */
#include "data/UiAssetsLoader.h"

#include "data/AssetFolder.h"

#include <filesystem>

namespace tintwell {

namespace {

constexpr std::string_view RequiredIcons[] = {"Undo",    "Clean",    "Done", "Back", "MusicOn", "MusicOff",
                                              "SoundOn", "SoundOff", "Lock", "Star", "Gift"};

std::filesystem::path ExistingFile(AssetFolder& assets, const JsonNode& pathField) {
    std::filesystem::path file = assets.Resolve(pathField.String(), &pathField);
    // With an error code the test returns false instead of throwing, so file system trouble also
    // ends as an error on this field.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        pathField.Fail("names \"" + pathField.String() + "\", which does not exist");
    return file;
}

} // namespace

UiAssets LoadUiAssets(AssetFolder& assets, std::string_view path) {
    const auto document = assets.ReadJson(path);
    const JsonNode file = document->Root();
    file.ExpectOnly({"icons", "sounds", "font", "fontRegular"});
    UiAssets ui;
    const JsonNode icons = file["icons"];
    // Roles beyond the required ones are accepted and loaded too.
    for (const auto& [role, iconPath] : icons.Members())
        ui.icons.emplace(role, assets.LoadTexture(iconPath));
    // The lookup is made for its check alone: without "Gift" it throws, naming "icons.Gift".
    for (std::string_view role : RequiredIcons)
        icons[role];
    const JsonNode sounds = file["sounds"];
    sounds.ExpectOnly({"pop", "click", "strokeEnd"});
    ui.pop = assets.LoadClip(sounds["pop"]);
    ui.click = assets.LoadClip(sounds["click"]);
    ui.strokeEnd = assets.LoadClip(sounds["strokeEnd"]);
    ui.font = ExistingFile(assets, file["font"]);
    ui.fontRegular = ExistingFile(assets, file["fontRegular"]);
    return ui;
}

} // namespace tintwell
