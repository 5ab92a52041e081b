#pragma once

#include "engine/io/FileWriter.h"

#include <mutex>
#include <string>
#include <vector>

namespace tintwell::test {

// Writes files as the system's writer does, remembers which were finished and in what order, and can
// be told to fail the write of one file name.
class RecordingFileWriter : public engine::FileWriter {
public:
    std::vector<std::string> Finished() const;
    void FailWritesOf(std::string fileName);

protected:
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) const override;

private:
    mutable std::mutex mutex_;
    mutable std::vector<std::string> finished_;
    std::string failing_;
};

} // namespace tintwell::test
