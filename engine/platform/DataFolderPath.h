#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The per-user folder for the app's saved data: SDL's pref path for "tintwell", which on Linux is
// $XDG_DATA_HOME/tintwell (~/.local/share/tintwell); the current folder when the system has none.
std::filesystem::path DefaultDataFolderPath();

// The per-user folder that may hold the settings file: $XDG_CONFIG_HOME/tintwell, else
// ~/.config/tintwell; none without a home.
std::optional<std::filesystem::path> DefaultConfigFolderPath();

} // namespace engine
