/*
 * Writes records through a CrashReporter into a log in a temporary folder, then reads the file
 * back. The tests cover the JSON text of a record, a log path that is a link, a log that has grown
 * too large, switched-off collection and an exception that ends the process.
 */
#include "engine/core/CrashReporter.h"

#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

class CrashReporterTest : public ::testing::Test {
protected:
    CrashReporter reporter;

    test::TempFolder temp;
    // Must stay below temp, whose path its initialiser uses.
    fs::path log = temp.Path() / "crash-reports.jsonl";
};

TEST_F(CrashReporterTest, AppendsJsonLinesAndNeverThroughALink) {
    reporter.SetOutputFile(log);
    reporter.LogLine("first");
    reporter.RecordError("second \"quoted\"");
    const std::string written = test::ReadFileText(log);
    EXPECT_NE(written.find(R"("kind":"log","message":"first"})"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("kind":"exception","message":"second \"quoted\""})"), std::string::npos)
        << written;

    const fs::path elsewhere = temp.Path() / "elsewhere.txt";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // link is made.
    std::ofstream(elsewhere) << "precious";
    fs::remove(log);
    fs::create_symlink(elsewhere, log);
    reporter.LogLine("third");
    EXPECT_EQ(test::ReadFileText(elsewhere), "precious");
}

TEST_F(CrashReporterTest, AFullLogIsSetAsideOnceAndANewOneBegins) {
    // 1048586 bytes, ten more than 1 MiB.
    const std::string full((1 << 20) + 10, 'x');
    std::ofstream(log, std::ios::binary) << full;
    reporter.SetOutputFile(log);
    reporter.LogLine("newest");
    // Path += adds to the file name without a separator, giving crash-reports.jsonl.old.
    EXPECT_EQ(test::ReadFileText(fs::path(log) += ".old"), full);
    const std::string fresh = test::ReadFileText(log);
    EXPECT_NE(fresh.find("newest"), std::string::npos);
    EXPECT_LT(fresh.size(), 200u);
}

TEST_F(CrashReporterTest, WithCollectionOffRecordsReachTheLogOnly) {
    reporter.SetOutputFile(log);
    reporter.SetCollectionEnabled(false);
    reporter.LogLine("not kept");
    reporter.RecordError("not kept either");
    // The log is not even created while collection is off.
    EXPECT_FALSE(fs::exists(log));
    reporter.SetCollectionEnabled(true);
    reporter.LogLine("kept");
    EXPECT_NE(test::ReadFileText(log).find("kept"), std::string::npos);
}

using CrashReporterDeathTest = CrashReporterTest;

TEST_F(CrashReporterDeathTest, AnUncaughtExceptionIsRecordedAsFatalBeforeTheProcessEnds) {
    // Forked, not run again from the start: the dying child writes to this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The block runs in a forked child, so this process's reporter stays unchanged; the pattern is
    // matched against the child's stderr.
    EXPECT_DEATH(
        {
            reporter.SetOutputFile(log);
            reporter.ReportUncaughtExceptionsAsFatal();
            reporter.ReportUncaughtExceptionsAsFatal(); // twice must not loop
            std::thread([] { throw std::runtime_error("escaped"); }).join();
        },
        "fatal: .*escaped");
    const std::string written = test::ReadFileText(log);
    EXPECT_NE(written.find(R"("kind":"fatal","message":")"), std::string::npos) << written;
    EXPECT_NE(written.find("escaped"), std::string::npos) << written;
}

} // namespace
} // namespace engine
