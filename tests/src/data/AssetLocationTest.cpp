/*
 * Checks how the assets folder is found from the program's folder: share/tintwell beside it counts
 * only when it holds ui.json, and otherwise a runtime_error names the folder that was tried.
 */
#include "data/AssetLocation.h"

#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tintwell {
namespace {

namespace fs = std::filesystem;

TEST(AssetLocationTest, TheAssetsAreBesideTheProgramsFolderUnderShare) {
    engine::test::TempFolder prefix;
    fs::create_directories(prefix.Path() / "bin");
    fs::create_directories(prefix.Path() / "share" / "tintwell");
    // An empty object will do, because the search asks for the file and not for the roles in it.
    std::ofstream(prefix.Path() / "share" / "tintwell" / "ui.json") << "{}";
    // Paths compare element by element, so an answer still spelled bin/../share/tintwell would not
    // be equal.
    EXPECT_EQ(FindAssetsFolder(prefix.Path() / "bin"),
              (prefix.Path() / "share" / "tintwell").lexically_normal());
    // SDL gives the program's folder with a trailing separator.
    EXPECT_EQ(FindAssetsFolder(prefix.Path().string() + "/bin/"),
              (prefix.Path() / "share" / "tintwell").lexically_normal());
}

TEST(AssetLocationTest, AFolderWithoutTheAssetsIsNamedInTheError) {
    engine::test::TempFolder prefix;
    fs::create_directories(prefix.Path() / "bin");
    fs::create_directories(prefix.Path() / "share" / "tintwell"); // empty: no ui.json
    try {
        FindAssetsFolder(prefix.Path() / "bin");
        FAIL() << "an empty assets folder was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((prefix.Path() / "share" / "tintwell").string()),
                  std::string::npos)
            << error.what();
    }
    // An empty program folder is refused as well.
    EXPECT_THROW(FindAssetsFolder({}), std::runtime_error);
}

} // namespace
} // namespace tintwell
