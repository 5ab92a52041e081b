/*
 * Runs a table of keys through IsPlainSkinKey. The limit counts bytes: 64 pass, 65 do not. A
 * single dot inside a name is fine, two in a row are not, and the explicit length 5 keeps the NUL
 * inside its string.
 */
#include "services/SkinKey.h"

#include <gtest/gtest.h>
#include <string>

namespace tintwell {
namespace {

TEST(SkinKeyTest, OnlyAPlainNameOfAtMost64BytesNamesAFolder) {
    const struct {
        std::string key;
        bool plain;
    } table[] = {
        {"crossPromo_B", true},
        {"summer-sale.v2", true},
        {"Été", true},
        {std::string(64, 'k'), true},
        {std::string(65, 'k'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"../..", false},
        {"a..b", false},
        {"/abs", false},
        {"a/b", false},
        {"a\\b", false},
        {"tab\there", false},
        {"line\n", false},
        {std::string("nul\0x", 5), false},
        {"del\x7f", false},
    };
    for (const auto& [key, plain] : table)
        EXPECT_EQ(IsPlainSkinKey(key), plain) << '"' << key << '"';
}

} // namespace
} // namespace tintwell
