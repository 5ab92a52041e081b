/*
 * Takes the lock on an open file rather than on the file's existence, so a lock file left behind
 * by an ended run does not block the next one.
 */
#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

std::optional<DataFolderLock> DataFolderLock::TryAcquire(const std::filesystem::path& folder) {
    std::error_code error;
    // An error here is not tested: without the folder the open below fails and throws.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / FileName;
    // No O_CREAT through a link: the lock is this folder's own file.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot open the lock file " + file.string() + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept at once, since close may change errno.
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK)
            return std::nullopt;
        throw std::runtime_error("cannot lock " + file.string() + ": " + std::strerror(reason));
    }
    return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
    if (fd >= 0)
        ::close(fd);
}

} // namespace engine
