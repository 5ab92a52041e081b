#pragma once

#include <filesystem>

namespace tintwell {

// Where the shipped assets are, seen from the program's folder: `../share/tintwell`, in an install
// prefix as in the build tree (where CMake links it to the source assets), so an installed or moved
// program never reads another copy's assets. Throws std::runtime_error naming the place it looked.
std::filesystem::path FindAssetsFolder(const std::filesystem::path& programFolder);

} // namespace tintwell
