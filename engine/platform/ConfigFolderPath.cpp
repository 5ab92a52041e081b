#include "engine/platform/DataFolderPath.h"

#include <cstdlib>

namespace engine {

std::optional<std::filesystem::path> DefaultConfigFolderPath() {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::filesystem::path(config) / "tintwell";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".config" / "tintwell";
    return std::nullopt;
}

} // namespace engine
