/*
 * Reads regular files into memory through POSIX calls, with a cap on the size. Both entry points
 * open with OpenForReading, hand the descriptor to a Descriptor that closes it on each way out,
 * and read with ReadInto. Failures leave as IoError with the path in the message and the reason in
 * the code.
 */
#include "engine/io/ReadRegularFile.h"

#include "engine/core/RegularFile.h"
#include "engine/io/IoError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Owns an open descriptor. It cannot be copied, since two owners would close the same number
// twice, and the second close could hit a file opened in between.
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

int OpenForReading(const std::filesystem::path& path) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) {
        // Saved at once, because building the messages may change errno.
        const int reason = errno;
        if (reason == ELOOP)
            throw IoError("cannot read " + path.string() + ": it is a symbolic link",
                          {reason, std::generic_category()});
        if (reason == EINVAL)
            throw IoError("cannot read " + path.string() + ": not a regular file",
                          {reason, std::generic_category()});
        throw IoError::FromErrno("cannot open", path, reason);
    }
    return fd;
}

// Reads until `bytes` is full or the file ends; returns how many bytes were read.
std::size_t ReadInto(const Descriptor& file, const std::filesystem::path& path, std::uint8_t* bytes,
                     std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        // read may return fewer bytes than asked for, so the loop goes on until the buffer is full
        // or a count of 0 marks the end. A call interrupted by a signal is repeated.
        const ssize_t count = ::read(file.fd, bytes + filled, size - filled);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw IoError::FromErrno("cannot read", path, errno);
        }
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    return filled;
}

} // namespace

std::vector<std::uint8_t> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    Descriptor file(OpenForReading(path));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        throw IoError::FromErrno("cannot read", path, errno);
    // Refuses an oversized file before memory is allocated for it.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw TooLarge(path, maxBytes);
    // The size is only a hint: read to the end in case the file grew meanwhile, up to the cap.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    while (true) {
        // A full buffer means the file may go on. The buffer has one byte more than the reported
        // size, so an unchanged 10-byte file leaves the 11-byte buffer short of full and ends
        // after one pass.
        if (filled == bytes.size()) {
            if (filled > maxBytes)
                throw TooLarge(path, maxBytes);
            // Growth stops one byte above the cap: with a cap of 100 the sizes run 11, 22, 44, 88,
            // 101, and filling all 101 proves the file too large.
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const std::size_t count = ReadInto(file, path, bytes.data() + filled, bytes.size() - filled);
        filled += count;
        if (filled < bytes.size())
            break;
    }
    if (filled > maxBytes)
        throw TooLarge(path, maxBytes);
    bytes.resize(filled);
    return bytes;
}

std::vector<std::uint8_t> ReadRegularFileStart(const std::filesystem::path& path, std::size_t count) {
    Descriptor file(OpenForReading(path));
    std::vector<std::uint8_t> bytes(count);
    // Cuts the buffer to what was read, so a shorter file is no error.
    bytes.resize(ReadInto(file, path, bytes.data(), count));
    return bytes;
}

} // namespace engine
