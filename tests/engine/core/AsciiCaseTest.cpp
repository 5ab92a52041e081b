#include "engine/core/AsciiCase.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

TEST(AsciiCaseTest, OnlyAsciiCapitalsChange) {
    const struct {
        std::string text, lower;
    } cases[] = {
        {"", ""},
        {"Animals-Cat", "animals-cat"},
        {"AZaz09@[`{", "azaz09@[`{"},                       // the neighbours of A-Z and a-z stay
        {"\xC3\x84pfel \xC4\xB0", "\xC3\x84pfel \xC4\xB0"}, // UTF-8 letters keep every byte
        {"HTTPS://EXAMPLE.ORG", "https://example.org"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsciiLower(c.text), c.lower) << c.text;
}

} // namespace
} // namespace engine
