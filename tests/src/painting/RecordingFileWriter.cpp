/*
 * Counts a file as finished once its rename has succeeded, and throws instead of renaming when the
 * target has the name set to fail.
 */
#include "tests/src/painting/RecordingFileWriter.h"

#include "engine/io/IoError.h"

namespace tintwell::test {

std::vector<std::string> RecordingFileWriter::Finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

void RecordingFileWriter::FailWritesOf(std::string fileName) {
    std::lock_guard lock(mutex_);
    failing_ = std::move(fileName);
}

void RecordingFileWriter::Rename(const std::filesystem::path& from, const std::filesystem::path& to) const {
    {
        std::lock_guard lock(mutex_);
        if (to.filename() == failing_)
            throw engine::IoError("the disk is full (test)");
    }
    // The lock is not held during the rename, so a name is recorded only after the file is in
    // place.
    engine::FileWriter::Rename(from, to);
    std::lock_guard lock(mutex_);
    finished_.push_back(to.filename().string());
}

} // namespace tintwell::test
