#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// How the user's pictures folder is asked for: `program PICTURES`, started directly (no shell), with
// `environment` ("NAME=value" entries; this process's own when none is given).
struct PicturesFolderQuery {
    std::string program = "xdg-user-dir";
    std::optional<std::vector<std::string>> environment;
    // The home folder; $HOME when none is given.
    std::optional<std::filesystem::path> home;
};

// The user's pictures folder: what the program prints, when that is an absolute path other than the
// home folder itself (which is its answer when no pictures folder is set), else ~/Pictures. A program
// that is missing, fails, prints nothing or takes more than two seconds falls back the same way.
// Throws std::runtime_error when there is no home folder either. Blocks while the program runs: call
// it from a worker.
std::filesystem::path PicturesFolder(const PicturesFolderQuery& query = {});

} // namespace engine
