#include "engine/platform/DataFolderLock.h"

#include "engine/platform/Application.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace engine::test {
namespace {

// A second app on a data folder that one already has open is refused before it builds anything, with
// one line saying why; once the first lets go, the folder opens again.
TEST(DataFolderLockTest, ASecondAppOnTheSameDataFolderIsRefusedWithOneLine) {
    TempFolder folder;
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.Path() / "not-yet-there";
    options.scriptPath = folder.Path() / "script.json";
    std::ofstream(*options.scriptPath) << R"([{"frames": 1}])";

    std::optional<DataFolderLock> first = DataFolderLock::TryAcquire(*options.dataDir);
    ASSERT_TRUE(first) << "a fresh folder is created and locked";
    EXPECT_FALSE(DataFolderLock::TryAcquire(*options.dataDir)) << "the same folder locked twice";
    EXPECT_TRUE(DataFolderLock::TryAcquire(folder.Path())) << "another folder is another lock";

    bool built = false;
    auto build = [&built](Scene&, const AppOptions&) { built = true; };
    ::testing::internal::CaptureStderr();
    const int refused = RunApplication(options, build);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(built);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("already open on " + options.dataDir->string()), std::string::npos) << errors;

    first.reset();
    EXPECT_EQ(RunApplication(options, build), 0);
    EXPECT_TRUE(built);
}

} // namespace
} // namespace engine::test
