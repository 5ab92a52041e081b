/*
 * Puts atomic file writes through failures and races, then looks at what is left on disk.
 * FailingWriter overrides the system steps of FileWriter, and a DataFolder given such a writer
 * fails at the chosen step, while a second DataFolder on the same root prepares and reads the
 * files with the default writer. Further tests let threads compete for one name and try the
 * variant that refuses to replace. Each test lists the directory, so a forgotten temporary file
 * fails it.
 */
#include "engine/io/DataFolder.h"
#include "engine/io/FileWriter.h"
#include "engine/io/IoError.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

enum class FailingStep { Write, Sync, Rename };

// Runs the real system steps but fails at one of them; a failing write gets half the bytes to
// the disk first, as a full disk would.
class FailingWriter : public FileWriter {
public:
    explicit FailingWriter(FailingStep step) : step(step) {}

protected:
    void Write(int fd, std::span<const std::uint8_t> bytes, const fs::path& target) const override {
        if (step == FailingStep::Write) {
            // Of the 100000 bytes in the test, 50000 really arrive, so the clean-up has a partial
            // file to remove.
            FileWriter::Write(fd, bytes.first(bytes.size() / 2), target);
            throw IoError("injected: the disk is full");
        }
        FileWriter::Write(fd, bytes, target);
    }
    void Sync(int fd, const fs::path& target) const override {
        // The real flush comes first, so the failure strikes when the temporary file is complete
        // but the target must still be untouched.
        FileWriter::Sync(fd, target);
        if (step == FailingStep::Sync) {
            throw IoError("injected: flush failed");
        }
    }
    void Rename(const fs::path& from, const fs::path& to) const override {
        if (step == FailingStep::Rename) {
            throw IoError("injected: rename failed");
        }
        FileWriter::Rename(from, to);
    }

private:
    FailingStep step;
};

std::string StepName(FailingStep step) {
    switch (step) {
    case FailingStep::Write:
        return "Write";
    case FailingStep::Sync:
        return "Sync";
    case FailingStep::Rename:
        return "Rename";
    }
    return "?";
}

// Lists one level, dot files included. The iteration order of a directory is unspecified, so the
// names are sorted to compare with a fixed list.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicWriteTest : public ::testing::TestWithParam<FailingStep> {
protected:
    // Must stay above the two folders: members are initialised in order of declaration, and both
    // take their path from it.
    test::TempFolder temp;
    DataFolder healthy{temp.Path()};
    DataFolder failing{temp.Path(), std::make_shared<FailingWriter>(GetParam())};
};

TEST_P(AtomicWriteTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    healthy.WriteAllText("drawing.png", "the old painting");
    const std::string replacement(100000, 'n');

    EXPECT_THROW(failing.WriteAllText("drawing.png", replacement), IoError);
    EXPECT_EQ(healthy.ReadAllText("drawing.png"), "the old painting");
    // No earlier version exists here, so a failure must leave no file under this name at all, not
    // even an empty or partial one.
    EXPECT_THROW(failing.WriteAllText("new.png", replacement), IoError);
    EXPECT_FALSE(healthy.Exists("new.png"));
    EXPECT_THAT(Entries(temp.Path()), ::testing::ElementsAre("drawing.png"));
}

INSTANTIATE_TEST_SUITE_P(Steps, AtomicWriteTest,
                         ::testing::Values(FailingStep::Write, FailingStep::Sync, FailingStep::Rename),
                         [](const ::testing::TestParamInfo<FailingStep>& info) {
                             // The text becomes part of the test's name, where gtest accepts only
                             // letters, digits and underscores.
                             return StepName(info.param);
                         });

TEST(AtomicWrite, ConcurrentWritersOfOneFileLeaveOneWholeVersion) {
    test::TempFolder temp;
    const DataFolder folder(temp.Path());
    std::vector<std::thread> writers;
    for (char c = 'a'; c < 'a' + 6; ++c) {
        // The letter is captured by value because the loop goes on changing it; the folder can be
        // a reference because the threads are joined before it goes away.
        writers.emplace_back([&folder, c] {
            for (int round = 0; round < 20; ++round) {
                folder.WriteAllText("shared.bin", std::string(50000, c));
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    const std::string result = folder.ReadAllText("shared.bin");
    ASSERT_EQ(result.size(), 50000u);
    // Which thread writes last is open, so the first byte says which letter to expect. Any mix of
    // two versions fails.
    EXPECT_EQ(result, std::string(50000, result[0]));
    EXPECT_THAT(Entries(temp.Path()), ::testing::ElementsAre("shared.bin"));
}

TEST(AtomicWrite, AWriteAsNewNeverReplacesAFileAndLeavesNoTemporaryOne) {
    test::TempFolder temp;
    const FileWriter writer;
    const std::vector<std::uint8_t> first{'o', 'l', 'd'}, second{'n', 'e', 'w'};
    const fs::path target = temp.Path() / "Cat.gif";

    ASSERT_TRUE(writer.WriteAtomicallyAsNew(target, first));
    EXPECT_FALSE(writer.WriteAtomicallyAsNew(target, second));
    EXPECT_EQ(DataFolder(temp.Path()).ReadAllText("Cat.gif"), "old");
    EXPECT_THAT(Entries(temp.Path()), ::testing::ElementsAre("Cat.gif"));
    // A picture for the user, which other programs of theirs open.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    // An existing target is an ordinary answer, false, but a missing parent folder is an error and
    // throws.
    EXPECT_THROW(writer.WriteAtomicallyAsNew(temp.Path() / "missing" / "Cat.gif", second), IoError);
}

} // namespace
} // namespace engine
