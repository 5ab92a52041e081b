#pragma once

#include <filesystem>

namespace engine {

// The per-user folder for the app's saved data (SDL's pref path for "Tintwell"); the current folder
// when the system has none.
std::filesystem::path DefaultDataFolderPath();

} // namespace engine
