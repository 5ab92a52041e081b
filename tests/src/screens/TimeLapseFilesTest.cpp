/*
 * Checks how a GIF and PNG pair is written to disk and how its base name is made. Saving is tried
 * on a new folder, on one where a name is half taken and on one that refuses writing; naming is
 * tried with fixed dates and awkward page names.
 */
#include "screens/TimeLapseFiles.h"

#include "engine/io/IoError.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tintwell {
namespace {

namespace fs = std::filesystem;

// The folder must exist, as the iterator throws otherwise. Sorting makes the list comparable.
std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// These are not valid pictures, so the tests rely on saving the bytes without decoding them.
const std::vector<std::uint8_t> Gif{'G', 'I', 'F'}, Png{'P', 'N', 'G'};

TEST(TimeLapseFilesTest, APairIsSavedUnderTheFirstNameThatNeitherFileHas) {
    engine::test::TempFolder pictures;
    const fs::path folder = pictures.Path() / "Tintwell";
    // The folder is not there yet, so the first save has to create it.
    EXPECT_EQ(SaveTimeLapseFiles(folder, "Animals-Cat", Gif, Png), folder / "Animals-Cat.gif");
    // Someone else's picture takes the second name: both files move on to the third.
    std::ofstream(folder / "Animals-Cat (2).png") << "not ours";
    EXPECT_EQ(SaveTimeLapseFiles(folder, "Animals-Cat", Gif, Png), folder / "Animals-Cat (3).gif");
    EXPECT_EQ(Files(folder),
              (std::vector<std::string>{"Animals-Cat (2).png", "Animals-Cat (3).gif", "Animals-Cat (3).png",
                                        "Animals-Cat.gif", "Animals-Cat.png"}));
}

TEST(TimeLapseFilesTest, AFolderThatCannotBeWrittenLeavesNothing) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    engine::test::TempFolder pictures;
    const fs::path folder = pictures.Path() / "Tintwell";
    fs::create_directories(folder);
    // Read and execute still allow listing and entering the folder; without write no file can be
    // created in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(SaveTimeLapseFiles(folder, "Animals-Cat", Gif, Png), engine::IoError);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(Files(folder).empty());
}

// The expected names show the rule: in "../My page/ä" the two dots, both slashes, the space and
// the two bytes of "ä" each become a dash, which gives "---My-page---".
TEST(TimeLapseFilesTest, TheNameIsThePagesAndTheDay) {
    std::tm day{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December. Noon keeps the local time
    // well away from a change of day.
    day.tm_year = 2026 - 1900, day.tm_mon = 11, day.tm_mday = 24, day.tm_hour = 12;
    const std::time_t when = std::mktime(&day);
    EXPECT_EQ(TimeLapseFileName("Animals-Cat", when), "Animals-Cat 2026-12-24");
    // Byte by byte: "ä" is two.
    EXPECT_EQ(TimeLapseFileName("../My page/ä", when), "---My-page--- 2026-12-24");
    EXPECT_EQ(TimeLapseFileName("", when), "Painting 2026-12-24");
}

} // namespace
} // namespace tintwell
