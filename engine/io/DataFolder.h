#pragma once

#include "engine/io/FileWriter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The app's persistent data folder. Every operation takes a name relative to the folder, which
// may come from data (a drawing name, a remote key): names that are absolute, contain "..", or
// lead outside through a symbolic link are refused with PathError before any file is touched.
// Other failures throw IoError. Whole-file writes are atomic (see FileWriter).
//
// All operations are const and keep no state beyond the root, so one folder object (or copies of
// it) can be used from several threads at once.
class DataFolder {
public:
    // Creates the folder when it is missing. A null writer means the system's.
    explicit DataFolder(const std::filesystem::path& root,
                        std::shared_ptr<const FileWriter> writer = nullptr);

    const std::filesystem::path& Root() const { return root; }
    // The full path of a name inside the folder; throws PathError. Never the root itself.
    std::filesystem::path Resolve(std::string_view name) const;

    bool Exists(std::string_view name) const;
    // Paintings, thumbnails and records are far below this; a bigger file is refused, not read.
    static constexpr std::size_t DefaultReadLimit = std::size_t{256} << 20;

    // Reads a regular file only: a symbolic link, a FIFO or a device is refused with IoError.
    std::vector<std::uint8_t> ReadAllBytes(std::string_view name,
                                           std::size_t maxBytes = DefaultReadLimit) const;
    std::string ReadAllText(std::string_view name, std::size_t maxBytes = DefaultReadLimit) const;
    // The first `count` bytes of a regular file (fewer if it is shorter), under the same checks.
    std::vector<std::uint8_t> ReadStart(std::string_view name, std::size_t count) const;
    void WriteAllBytes(std::string_view name, std::span<const std::uint8_t> bytes) const;
    void WriteAllText(std::string_view name, std::string_view text) const;
    // Deletes one file; returns false when there was none. Refuses a folder.
    bool Delete(std::string_view name) const;

    // Names (relative to the root, sorted) of the regular files matching a shell glob such as
    // "*.png" or "skins/*.png": "*", "?" and "[...]" within one folder, no recursion; hidden files
    // (the temporary files of unfinished writes among them) match only a pattern that starts with ".".
    std::vector<std::string> ListFiles(std::string_view pattern) const;

    // Removes the temporary files that writes killed half-way left anywhere in the folder (they are
    // never read, only wasted space); returns how many. Links are not followed.
    int SweepUnfinishedWrites() const;

    // Creates a folder and any missing parents; an existing folder is fine.
    void CreateFolder(std::string_view name) const;
    // Deletes a folder with everything in it; returns false when there was none.
    bool DeleteFolder(std::string_view name) const;

private:
    std::filesystem::path ResolveInside(std::string_view name, bool allowRoot) const;

    std::filesystem::path root;
    std::shared_ptr<const FileWriter> writer;
};

} // namespace engine
