#include "engine/core/Log.h"
#include "engine/platform/DataFolderPath.h"

#include <SDL.h>
#include <system_error>

namespace engine {

namespace {

// Earlier versions kept their data in SDL's pref path for "Tintwell"/"Tintwell", beside the folder
// used now. A child's paintings must not be left behind there: the first start that finds that
// folder and an empty new one moves everything across.
void MoveEarlierData(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path earlierParent = folder.parent_path() / "Tintwell";
    const fs::path earlier = earlierParent / "Tintwell";
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(earlier, error)) || !fs::is_empty(folder, error) || error)
        return;
    int moved = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(earlier, error)) {
        std::error_code renameError;
        fs::rename(entry.path(), folder / entry.path().filename(), renameError);
        if (renameError) {
            Log::Warning("cannot move " + entry.path().string() + " to " + folder.string() + ": " +
                         renameError.message() + "; it stays where it was");
            return;
        }
        ++moved;
    }
    fs::remove(earlier, error);
    fs::remove(earlierParent, error); // only when empty
    Log::Info("moved " + std::to_string(moved) + " file(s) of an earlier version from " + earlier.string() +
              " to " + folder.string());
}

} // namespace

std::filesystem::path DefaultDataFolderPath() {
    char* path = SDL_GetPrefPath("", "tintwell");
    if (!path)
        return std::filesystem::current_path();
    // SDL's path ends with a separator; the folder's own name is wanted.
    std::filesystem::path result = std::filesystem::path(path).parent_path();
    SDL_free(path);
    MoveEarlierData(result);
    return result;
}

} // namespace engine
