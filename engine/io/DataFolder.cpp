/*
 * Maps names relative to one root folder to full paths and does the file work on them: reading,
 * writing, listing and deleting. The public operations that take a name or pattern go through
 * ResolveInside, which checks it before the file system is changed or a file is read. Reads are
 * handed to the ReadRegularFile functions and writes to the shared FileWriter.
 * SweepUnfinishedWrites takes no name and walks the root itself.
 */
#include "engine/io/DataFolder.h"

#include "engine/io/IoError.h"
#include "engine/io/PathError.h"
#include "engine/io/ReadRegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Compares whole path components, not characters: /data/app2 is not within /data/app, although the
// text begins the same. A folder counts as within itself.
bool IsWithin(const fs::path& path, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

} // namespace

DataFolder::DataFolder(const fs::path& root, std::shared_ptr<const FileWriter> writer)
    : writer(writer ? std::move(writer) : std::make_shared<const FileWriter>()) {
    if (root.empty()) {
        throw IoError("the data folder path is empty");
    }
    std::error_code error;
    fs::create_directories(root, error);
    if (error) {
        throw IoError("cannot create the data folder " + root.string() + ": " + error.message(), error);
    }
    // The root is stored with its links resolved, because ResolveInside compares it with paths
    // resolved in the same way; a root reached through a link would otherwise seem to contain
    // nothing.
    this->root = fs::canonical(root, error);
    if (error || !fs::is_directory(this->root)) {
        throw IoError("the data folder " + root.string() + " is not a usable folder", error);
    }
}

fs::path DataFolder::Resolve(std::string_view name) const {
    return ResolveInside(name, false);
}

fs::path DataFolder::ResolveInside(std::string_view name, bool allowRoot) const {
    const std::string quoted = "\"" + std::string(name) + "\"";
    // System calls take C strings and would stop at the NUL, so the path used would be shorter
    // than the name checked.
    if (name.find('\0') != std::string_view::npos) {
        throw PathError("the name " + quoted + " contains a NUL character");
    }
    const fs::path relative(name);
    // Joining an absolute path with operator/ would discard the root altogether.
    if (relative.has_root_path()) {
        throw PathError("the name " + quoted + " is absolute; only names inside the data folder are allowed");
    }
    // Only a whole component counts: "a..b" passes, while "skins/../x" is refused even though it
    // would stay inside.
    if (std::find(relative.begin(), relative.end(), "..") != relative.end()) {
        throw PathError("the name " + quoted + " contains \"..\"");
    }
    fs::path full = (root / relative).lexically_normal();
    if (!full.has_filename()) {
        // "skins/" and "." name the folder itself, not an empty file name inside it.
        full = full.parent_path();
    }
    std::error_code error;
    // weakly_canonical accepts a name whose last parts do not exist yet, which writing a new file
    // or creating a folder needs.
    const fs::path resolved = fs::weakly_canonical(full, error);
    if (error) {
        throw IoError("cannot resolve " + full.string() + ": " + error.message(), error);
    }
    if (!IsWithin(resolved, root)) {
        throw PathError("the name " + quoted + " leads outside the data folder");
    }
    // An empty name, "." and a link back to the root all end here; only ListFiles may work on the
    // root itself.
    if (!allowRoot && (full == root || resolved == root)) {
        throw PathError("the name " + quoted + " does not name anything inside the data folder");
    }
    // Returns the path as named, not the resolved one, so that the callers still see a link in its
    // last part as a link.
    return full;
}

bool DataFolder::Exists(std::string_view name) const {
    std::error_code error;
    // A failed status query counts as not existing; a refused name still throws from Resolve.
    return fs::exists(Resolve(name), error);
}

std::vector<std::uint8_t> DataFolder::ReadAllBytes(std::string_view name, std::size_t maxBytes) const {
    return ReadRegularFile(Resolve(name), maxBytes);
}

std::vector<std::uint8_t> DataFolder::ReadStart(std::string_view name, std::size_t count) const {
    return ReadRegularFileStart(Resolve(name), count);
}

std::string DataFolder::ReadAllText(std::string_view name, std::size_t maxBytes) const {
    const std::vector<std::uint8_t> bytes = ReadAllBytes(name, maxBytes);
    return {bytes.begin(), bytes.end()};
}

void DataFolder::WriteAllBytes(std::string_view name, std::span<const std::uint8_t> bytes) const {
    // The parent folder must exist already, since the temporary file is created in it;
    // CreateFolder comes first for a new one.
    writer->WriteAtomically(Resolve(name), bytes);
}

void DataFolder::WriteAllText(std::string_view name, std::string_view text) const {
    WriteAllBytes(name, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool DataFolder::Delete(std::string_view name) const {
    const fs::path path = Resolve(name);
    if (::unlink(path.c_str()) == 0) {
        return true;
    }
    if (errno == ENOENT) {
        return false;
    }
    throw IoError::FromErrno("cannot delete", path, errno);
}

std::vector<std::string> DataFolder::ListFiles(std::string_view pattern) const {
    const std::size_t slash = pattern.rfind('/');
    const std::string_view folderName = slash == std::string_view::npos ? "" : pattern.substr(0, slash);
    const std::string glob(slash == std::string_view::npos ? pattern : pattern.substr(slash + 1));
    if (glob.empty()) {
        throw PathError("the pattern \"" + std::string(pattern) + "\" names no files");
    }
    const fs::path folder = ResolveInside(folderName, true);
    const std::string prefix = folderName.empty() ? "" : std::string(folderName) + "/";

    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error == std::errc::no_such_file_or_directory) {
        return names;
    }
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string fileName = entries->path().filename().string();
        std::error_code statusError;
        if (entries->is_regular_file(statusError) &&
            ::fnmatch(glob.c_str(), fileName.c_str(), FNM_PERIOD) == 0) {
            names.push_back(prefix + fileName);
        }
    }
    // An error half-way through ends the loop above and throws here, so a partial list is not
    // returned as if it were complete.
    if (error) {
        throw IoError("cannot list " + folder.string() + ": " + error.message(), error);
    }
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

// Does what it can: an error ends the walk, and the count so far is returned. The temporary file
// of a write still running matches too, so call this before writing starts.
int DataFolder::SweepUnfinishedWrites() const {
    int removed = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator entries(root, error), end; !error && entries != end;
         entries.increment(error)) {
        std::error_code statusError;
        // is_regular_file follows links, hence the separate test for a link.
        if (entries->is_regular_file(statusError) && !entries->is_symlink(statusError) &&
            FileWriter::IsTemporaryName(entries->path().filename().string()) &&
            ::unlink(entries->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

void DataFolder::CreateFolder(std::string_view name) const {
    const fs::path path = Resolve(name);
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
        throw IoError("cannot create the folder " + path.string() + ": " + error.message(), error);
    }
}

bool DataFolder::DeleteFolder(std::string_view name) const {
    const fs::path path = Resolve(name);
    std::error_code error;
    // symlink_status does not follow a link, so a link to a folder is reported as not a folder
    // instead of being emptied.
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return false;
    }
    if (status.type() != fs::file_type::directory) {
        throw IoError("cannot delete the folder " + path.string() + ": not a folder",
                      std::make_error_code(std::errc::not_a_directory));
    }
    // A failure part-way throws, but what was removed before it stays removed.
    fs::remove_all(path, error);
    if (error) {
        throw IoError("cannot delete the folder " + path.string() + ": " + error.message(), error);
    }
    return true;
}

} // namespace engine
