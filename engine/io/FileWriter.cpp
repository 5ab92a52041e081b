/*
 * Writes a whole file under a temporary name beside its target and then renames it into place.
 * Both public methods run the same steps in a fixed order: create, write, flush, close, rename,
 * flush the folder. TemporaryFile carries the descriptor and path through them and cleans up when
 * a step throws or the rename is refused. The virtual steps hold no state, and the one difference
 * in the last rename is whether an existing target is replaced.
 */
#include "engine/io/FileWriter.h"

#include "engine/core/Log.h"
#include "engine/io/IoError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Owns the temporary file until it has been renamed over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        // Hidden, so that listing "*" never shows a half-written file.
        std::string pattern = (target.parent_path() / ("." + target.filename().string() +
                                                       std::string(FileWriter::TemporarySuffix) + "XXXXXX"))
                                  .string();
        // mkostemp fills in the six X characters in place and creates the file with mode 0600.
        // Being in the target's folder keeps the later rename within one file system.
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            throw IoError::FromErrno("cannot create a temporary file for", target, errno);
        }
        path = pattern;
    }
    ~TemporaryFile() {
        if (fd >= 0) {
            ::close(fd);
        }
        if (!renamed) {
            ::unlink(path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Closing is a step of its own because close can report a write error that came late. fd is
    // cleared first, so that the destructor does not close the same number again after a failure.
    void Close(const std::filesystem::path& target) {
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0) {
            throw IoError::FromErrno("cannot finish writing", target, errno);
        }
    }

    std::filesystem::path path;
    int fd = -1;
    bool renamed = false;
};

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// last.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        // The new file is already in place; only its survival of a power cut is in doubt.
        Log::Warning("could not flush the folder " + folder.string() + " after replacing a file");
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace

bool FileWriter::IsTemporaryName(std::string_view fileName) {
    const std::size_t suffix = fileName.rfind(TemporarySuffix);
    // ".a.png.tmp-Ab12Cd" has 17 characters with the suffix at 6, and 17 - 6 - 5 leaves the six
    // required. suffix > 1 asks for at least one character of a target name after the dot.
    return fileName.size() > 1 && fileName.front() == '.' && suffix != std::string_view::npos && suffix > 1 &&
           fileName.size() - suffix - TemporarySuffix.size() == 6;
}

void FileWriter::WriteAtomically(const std::filesystem::path& target,
                                 std::span<const std::uint8_t> bytes) const {
    TemporaryFile temporary(target);
    Write(temporary.fd, bytes, target);
    // Must come before the rename: otherwise a power cut could leave the new name on data that
    // never reached the disk.
    Sync(temporary.fd, target);
    temporary.Close(target);
    Rename(temporary.path, target);
    // Set only after the rename succeeded; until then the destructor deletes the temporary file.
    temporary.renamed = true;
    // A bare file name lives in the working folder.
    SyncFolder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
}

bool FileWriter::WriteAtomicallyAsNew(const std::filesystem::path& target,
                                      std::span<const std::uint8_t> bytes) const {
    TemporaryFile temporary(target);
    // A document for the user, readable like any file they save, not a private one of the app's.
    if (::fchmod(temporary.fd, 0644) != 0)
        throw IoError::FromErrno("cannot set the permissions of", target, errno);
    Write(temporary.fd, bytes, target);
    Sync(temporary.fd, target);
    temporary.Close(target);
    // The target's existence is tested only here, in the same step as the rename, so a file that
    // appears during the write is kept. On false the destructor removes the temporary file.
    if (!RenameAsNew(temporary.path, target))
        return false;
    temporary.renamed = true;
    SyncFolder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
    return true;
}

void FileWriter::Write(int fd, std::span<const std::uint8_t> bytes,
                       const std::filesystem::path& target) const {
    // write may take fewer bytes than asked: if 4096 of 10000 are taken, the next round offers the
    // other 5904. Empty input makes no call and leaves an empty file.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw IoError::FromErrno("cannot write", target, errno);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void FileWriter::Sync(int fd, const std::filesystem::path& target) const {
    if (::fsync(fd) != 0) {
        throw IoError::FromErrno("cannot flush", target, errno);
    }
}

bool FileWriter::RenameAsNew(const std::filesystem::path& from, const std::filesystem::path& to) const {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // These two errors mean that the file system or the kernel does not support the flag; anything
    // else is a real failure.
    if (errno != EINVAL && errno != ENOSYS)
        throw IoError::FromErrno("cannot create", to, errno);
    // A file system without the flag: a hard link fails on an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST)
            return false;
        throw IoError::FromErrno("cannot create", to, errno);
    }
    ::unlink(from.c_str());
    return true;
}

void FileWriter::Rename(const std::filesystem::path& from, const std::filesystem::path& to) const {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        throw IoError::FromErrno("cannot replace", to, errno);
    }
}

} // namespace engine
