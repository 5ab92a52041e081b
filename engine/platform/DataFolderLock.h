#pragma once

#include <filesystem>
#include <optional>
#include <utility>

namespace engine {

// Keeps one running app per data folder, so two windows never write the same drawing: an exclusive
// lock (flock) on a file in the folder, held while this object lives and let go by the system when
// the process ends, however it ends.
class DataFolderLock {
public:
    static constexpr const char* FileName = "tintwell.lock";

    // The folder's lock, creating the folder if need be; none when another process holds it.
    // Throws std::runtime_error when the lock file cannot be opened at all.
    static std::optional<DataFolderLock> TryAcquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept : fd(other.fd) { other.fd = -1; }
    DataFolderLock& operator=(DataFolderLock&& other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    DataFolderLock(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd(fd) {}
    int fd;
};

} // namespace engine
