/*
 * Checks the text encryption by round trips, by exact sizes and by known digests. AesEncrypt pads
 * the text, encrypts it and returns Base64; AesDecrypt goes the other way, and its last argument
 * says whether padding and control characters are removed. Empty text gives no value, while a bad
 * key or malformed input throws.
 */
#include "services/TavlinAES.h"

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tintwell {
namespace {

// 16 bytes long, which is the AES-128 key size.
constexpr const char* Key = "k3y-0f-16-chars!";

TEST(TavlinAESTest, DecryptingWhatWasEncryptedGivesTheTextBack) {
    for (const char* text : {"a", "{\"eventName\":\"E\",\"custom_params\":{\"crossPromo\":\"abc\"}}",
                             "sixteen bytes!!!", "Grüße, 🎨 and ünïcödé", "'quotes' and \\slashes\\"}) {
        const std::optional<std::string> sent = TavlinAES::AesEncrypt(text, Key);
        ASSERT_TRUE(sent) << text;
        EXPECT_EQ(TavlinAES::AesDecrypt(*sent, Key, true), text);
        // Each padding byte holds the padding's length: "a" gets 15 bytes of value 15, and the
        // 16-byte text gets a whole block of 16.
        const std::size_t padding = 16 - std::string_view(text).size() % 16;
        EXPECT_EQ(TavlinAES::AesDecrypt(*sent, Key, false),
                  std::string(text) + std::string(padding, static_cast<char>(padding)))
            << "without removal the padding stays";
    }
}

TEST(TavlinAESTest, SendsAWholeBlockOfPaddingAfterWholeBlocks) {
    const std::string payload(48, 'p');
    const std::optional<std::string> sent = TavlinAES::AesEncrypt(payload, Key);
    ASSERT_TRUE(sent);
    // 48 bytes plus a 16-byte padding block make 64, and Base64 turns 64 bytes into 22 groups of 4
    // characters, which is 88.
    EXPECT_EQ(sent->size(), 88u);
    const std::optional<std::string> ciphertext = engine::Base64Decode(*sent);
    ASSERT_TRUE(ciphertext);
    EXPECT_EQ(ciphertext->size(), 64u);
    EXPECT_EQ(*ciphertext, engine::AesEcbEncrypt(payload, Key)) << "the key is used as its UTF-8 bytes";
}

TEST(TavlinAESTest, EmptyTextGivesNoneAndBadInputIsRefused) {
    EXPECT_EQ(TavlinAES::AesEncrypt("", Key), std::nullopt);
    EXPECT_EQ(TavlinAES::AesDecrypt("", Key, true), std::nullopt);
    EXPECT_THROW(TavlinAES::AesEncrypt("text", "short key"), std::invalid_argument);
    EXPECT_THROW(TavlinAES::AesDecrypt("not base64!", Key, true), std::invalid_argument);
    EXPECT_THROW(TavlinAES::AesDecrypt("Zm9vYmFy", Key, true), std::invalid_argument)
        << "6 bytes: no whole block";
}

TEST(TavlinAESTest, RemovingNonCharactersDropsC0C1AndDeleteOnly) {
    // The pieces are joined at run time because a hex escape would swallow a following "c" or "e"
    // as another digit. C2 85 is U+0085, a C1 control; C2 A0 is U+00A0, the first character after
    // that range, so it stays.
    const std::string plain =
        std::string("a\tb\x7f") + "c\xc2\x85" + "d\xc2\xa0" + "e\xc3\xa9" + std::string(1, '\0');
    const std::optional<std::string> sent = TavlinAES::AesEncrypt(plain, Key);
    ASSERT_TRUE(sent);
    EXPECT_EQ(TavlinAES::AesDecrypt(*sent, Key, true), "abcd\xc2\xa0"
                                                       "e\xc3\xa9");
}

TEST(TavlinAESTest, DigestsAndKeyPieces) {
    EXPECT_EQ(TavlinAES::Md5Sum("a"), "0cc175b9c0f1b6a831c399e269772661") << "leading zero kept";
    EXPECT_EQ(TavlinAES::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(TavlinAES::Base64Encode("foob"), "Zm9vYg==");
    EXPECT_EQ(TavlinAES::lastlettersR("abcdef"), "fedc");
    EXPECT_EQ(TavlinAES::lastlettersR("abcd"), "dcba");
    EXPECT_THROW(TavlinAES::lastlettersR("abc"), std::invalid_argument);
    // "9876", the first eight digits of MD5("0123456789"), the first four of Base64("9876").
    EXPECT_EQ(TavlinAES::GenerateKey("0123456789"), "9876781e5e24OTg3");
}

} // namespace
} // namespace tintwell
