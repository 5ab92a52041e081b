/*
 * Checks how the default data folder is found when data still lies in an earlier, nested folder:
 * the first call moves its files to the new lower-case folder, and a later call leaves both places
 * as they are. The fixture points XDG_DATA_HOME at a temporary folder, so the move happens there
 * and not in the user's own data.
 */
#include "engine/platform/DataFolderPath.h"

#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataFolderPathTest : public ::testing::Test {
protected:
    DataFolderPathTest() { ::setenv("XDG_DATA_HOME", temp.Path().c_str(), 1); }
    ~DataFolderPathTest() override { ::unsetenv("XDG_DATA_HOME"); }

    test::TempFolder temp;
    // Must stay below `temp`, since members are initialised in order and this path is built from
    // it.
    fs::path earlier = temp.Path() / "Tintwell" / "Tintwell";
};

TEST_F(DataFolderPathTest, TheFirstStartMovesAnEarlierVersionsDataAcrossAndLaterStartsLeaveItAlone) {
    fs::create_directories(earlier);
    std::ofstream(earlier / "Animals-Cat.png") << "painting";
    std::ofstream(earlier / "preferences.json") << "{}";

    const fs::path folder = DefaultDataFolderPath();
    EXPECT_EQ(folder, temp.Path() / "tintwell");
    EXPECT_EQ(test::ReadFileText(folder / "Animals-Cat.png"), "painting");
    EXPECT_TRUE(fs::exists(folder / "preferences.json"));
    EXPECT_FALSE(fs::exists(temp.Path() / "Tintwell"));

    // Data of the new folder is never mixed with an earlier folder that turns up again.
    fs::create_directories(earlier);
    std::ofstream(earlier / "Animals-Cat.png") << "older";
    EXPECT_EQ(DefaultDataFolderPath(), folder);
    EXPECT_EQ(test::ReadFileText(folder / "Animals-Cat.png"), "painting");
    EXPECT_EQ(test::ReadFileText(earlier / "Animals-Cat.png"), "older");
}

} // namespace
} // namespace engine
