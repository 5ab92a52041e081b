#include "engine/io/ReadRegularFile.h"

#include "engine/core/RegularFile.h"
#include "engine/io/IoError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() { ::close(fd); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    const int fd;
};

IoError TooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    return IoError("cannot read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes",
                   std::make_error_code(std::errc::file_too_large));
}

} // namespace

std::vector<std::uint8_t> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) {
        const int reason = errno;
        if (reason == ELOOP)
            throw IoError("cannot read " + path.string() + ": it is a symbolic link",
                          {reason, std::generic_category()});
        if (reason == EINVAL)
            throw IoError("cannot read " + path.string() + ": not a regular file",
                          {reason, std::generic_category()});
        throw IoError::FromErrno("cannot open", path, reason);
    }
    Descriptor file(fd);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        throw IoError::FromErrno("cannot read", path, errno);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw TooLarge(path, maxBytes);
    // The size is only a hint: read to the end in case the file grew meanwhile, up to the cap.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (filled > maxBytes)
                throw TooLarge(path, maxBytes);
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t count = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw IoError::FromErrno("cannot read", path, errno);
        }
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    if (filled > maxBytes)
        throw TooLarge(path, maxBytes);
    bytes.resize(filled);
    return bytes;
}

} // namespace engine
