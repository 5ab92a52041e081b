/*
 * Runs the fuzz targets over the committed corpus as ordinary tests. The folder names under the
 * corpus root serve as test parameters, and each is also the key of its function in FuzzTargets.
 * One test holds the two sets of names equal; the other feeds every file of a folder to its
 * target.
 */
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/FileContents.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace tintwell::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path CorpusRoot = fs::path(TINTWELL_SOURCE_DIR) / "tests/fuzz/corpus";

std::vector<std::string> CorpusNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(CorpusRoot))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. Sorting gives the order of the keys in the
    // FuzzTargets map, so the two lists can be compared as they are.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CorpusReplayTest, EveryTargetHasACorpusAndEveryCorpusATarget) {
    std::vector<std::string> targets;
    for (const auto& [name, function] : FuzzTargets())
        targets.push_back(name);
    EXPECT_EQ(targets, CorpusNames());
}

class CorpusReplay : public ::testing::TestWithParam<std::string> {};

// Every input a fuzzer once found (and every seed) goes through its target again: a crash, a
// sanitizer report or an escaping exception fails the suite.
TEST_P(CorpusReplay, EveryInputIsHandled) {
    // A folder without a target makes at() throw, which fails the test; operator[] would add a
    // null function and call it.
    const FuzzFunction target = FuzzTargets().at(GetParam());
    const engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(CorpusRoot / GetParam())) {
        const std::vector<std::uint8_t> bytes = engine::test::ReadFileBytes(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        // An empty file arrives with size 0 and possibly a null pointer, so targets must check the
        // size before they read.
        target(bytes.data(), bytes.size());
        ++inputs;
    }
    engine::Log::SetSink(previous);
    // A folder without inputs would otherwise pass with nothing replayed.
    EXPECT_GT(inputs, 0);
}

// The parameter becomes part of the test's name, which gtest limits to letters, digits and
// underscores, so corpus folders must keep to these.
INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(CorpusNames()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace tintwell::fuzz
