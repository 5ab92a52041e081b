/*
 * Derives the assets folder from the program's own folder and accepts it only when the marker file
 * is there.
 */
#include "data/AssetLocation.h"

#include <stdexcept>

namespace tintwell {

namespace {

// Every assets folder has the UI's description at its top.
constexpr const char* MarkerFile = "ui.json";

} // namespace

std::filesystem::path FindAssetsFolder(const std::filesystem::path& programFolder) {
    if (programFolder.empty())
        throw std::runtime_error("cannot tell where the program is, so its assets cannot be found");
    // Worked out on the text alone: /opt/x/bin gives /opt/x/share/tintwell.
    const std::filesystem::path assets = (programFolder / ".." / "share" / "tintwell").lexically_normal();
    // With an error code, a failed lookup counts as a missing file instead of throwing
    // filesystem_error.
    std::error_code error;
    if (!std::filesystem::is_regular_file(assets / MarkerFile, error))
        throw std::runtime_error("no assets at " + assets.string() + " (" + MarkerFile + " is missing)");
    return assets;
}

} // namespace tintwell
