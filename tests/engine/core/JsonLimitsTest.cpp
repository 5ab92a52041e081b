/*
 * Checks JsonLimitBreach on short texts against a bound of 64 bytes and 3 levels.
 */
#include "engine/core/JsonLimits.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

// An empty breach means the text is within both bounds.
struct LimitCase {
    const char* name;
    std::string text;
    std::optional<std::string> breach;
};

class JsonLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(JsonLimitsTest, TellsWhichBoundATextBreaks) {
    EXPECT_EQ(JsonLimitBreach(GetParam().text, {.maxBytes = 64, .maxDepth = 3}), GetParam().breach);
}

// The last row starts with closers: a depth counter allowed to fall to -3 would end at 1 after the
// four openers and miss the breach.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLimitsTest,
    ::testing::Values(LimitCase{"Shallow", R"({"a": [1, {"b": 2}]})", std::nullopt},
                      LimitCase{"ExactlyAtTheDepth", "[[[]]]", std::nullopt},
                      LimitCase{"OneTooDeep", "[[[[]]]]", "nested deeper than 3 levels"},
                      LimitCase{"BracketsInStringsDoNotCount", R"(["[[[[", "\"{{{{"])", std::nullopt},
                      LimitCase{"TooLarge", std::string(65, ' '), "larger than 64 bytes"},
                      LimitCase{"ClosersFirstDoNotHideDepth", "]]][[[[", "nested deeper than 3 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine
