#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace engine {

// Replaces whole files atomically: the bytes go to a temporary file in the target's folder, are
// flushed to the disk, and the temporary file is renamed over the target. A reader (or the next
// app run after a crash) sees the old file or the new one, never a torn one; on any failure the
// old file is left as it was and the temporary file is removed.
//
// Each system step is a virtual so that a test can make one of them fail half-way. Overrides must
// be safe to call from several threads at once: one writer serves every worker.
class FileWriter {
public:
    virtual ~FileWriter() = default;

    // Whether a file name is that of a temporary file ("." + target + ".tmp-" + six characters),
    // which only a write killed half-way leaves behind.
    static bool IsTemporaryName(std::string_view fileName);
    static constexpr std::string_view TemporarySuffix = ".tmp-";

    // Throws IoError; never leaves a temporary file behind.
    void WriteAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) const;
    // The same, but never over an existing file: false, with nothing written, when `target` exists
    // (also when it appears meanwhile). The file is readable by all (0644), as a document the user
    // saves. Throws IoError; never leaves a temporary file behind.
    bool WriteAtomicallyAsNew(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) const;

protected:
    // Writes all bytes to the open temporary file. Throws IoError.
    virtual void Write(int fd, std::span<const std::uint8_t> bytes,
                       const std::filesystem::path& target) const;
    // Flushes the temporary file's data to the disk. Throws IoError.
    virtual void Sync(int fd, const std::filesystem::path& target) const;
    // Renames the finished temporary file over the target. Throws IoError.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
    // Renames the finished temporary file to the target unless the target exists: false then.
    // Throws IoError.
    virtual bool RenameAsNew(const std::filesystem::path& from, const std::filesystem::path& to) const;
};

} // namespace engine
