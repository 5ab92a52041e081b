/*
 * Checks AES, MD5 and Base64 code against published vectors and, for AES and Base64, against input
 * that must be refused. AES works on raw bytes held in strings, so FromHex turns the written
 * vectors into bytes and ToHex turns results back into lowercase hex to compare. The AES tests
 * share one table: the first checks its blocks, the second borrows its first key to test padding.
 */
#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

std::string FromHex(std::string_view hex) {
    std::string bytes;
    // Testing i + 1 drops an odd last digit and, unlike size() - 1, cannot wrap round on an empty
    // string.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    // As an unsigned char, 0xc4 gives the indexes 12 and 4; a signed one could shift to a negative
    // index.
    for (unsigned char c : bytes) {
        hex.push_back(Digits[c >> 4]);
        hex.push_back(Digits[c & 15]);
    }
    return hex;
}

struct AesVector {
    const char* name;
    const char* key;
    const char* ciphertext;
};

// FIPS-197 appendix C: one block, the same plaintext under the three key sizes.
constexpr const char* Fips197Plaintext = "00112233445566778899aabbccddeeff";
const AesVector Fips197[] = {
    {"C.1 AES-128", "000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"C.2 AES-192", "000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"C.3 AES-256", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "8ea2b7ca516745bfeafc49904b496089"},
};

TEST(AesTest, MatchesFips197AndKeepsThePaddingOnDecrypt) {
    const std::string plaintext = FromHex(Fips197Plaintext);
    for (const AesVector& vector : Fips197) {
        SCOPED_TRACE(vector.name);
        const std::string key = FromHex(vector.key);
        const std::string encrypted = AesEcbEncrypt(plaintext, key);
        ASSERT_EQ(encrypted.size(), 32u) << "a whole block of padding follows a whole block";
        EXPECT_EQ(ToHex(encrypted.substr(0, 16)), vector.ciphertext);
        // One bare block, without the padding block that AesEcbEncrypt adds. Its plaintext ends in
        // ff, which is no valid padding, so the decryption must neither check nor strip any.
        EXPECT_EQ(ToHex(AesEcbDecryptUnpadded(FromHex(vector.ciphertext), key)), Fips197Plaintext);
        EXPECT_EQ(AesEcbDecryptUnpadded(encrypted, key), plaintext + std::string(16, '\x10'));
    }
}

TEST(AesTest, PadsEveryLengthToTheNextWholeBlock) {
    const std::string key = FromHex(Fips197[0].key);
    // Lengths on both sides of the block edges: 47 gets one byte of padding and becomes 48, while
    // 48 gets sixteen and becomes 64.
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 47u, 48u}) {
        SCOPED_TRACE(length);
        const std::string plaintext(length, 'x');
        const std::string encrypted = AesEcbEncrypt(plaintext, key);
        const std::size_t padding = 16 - length % 16;
        ASSERT_EQ(encrypted.size(), length + padding);
        EXPECT_EQ(AesEcbDecryptUnpadded(encrypted, key),
                  plaintext + std::string(padding, static_cast<char>(padding)));
    }
}

TEST(AesTest, RefusesBadKeysAndPartBlocks) {
    // The ciphertext below is one whole block, so only the key's length can cause the throw.
    for (const std::size_t keyLength : {0u, 15u, 17u, 33u}) {
        EXPECT_THROW(AesEcbEncrypt("text", std::string(keyLength, 'k')), std::invalid_argument) << keyLength;
        EXPECT_THROW(AesEcbDecryptUnpadded(std::string(16, 'c'), std::string(keyLength, 'k')),
                     std::invalid_argument)
            << keyLength;
    }
    EXPECT_THROW(AesEcbDecryptUnpadded(std::string(15, 'c'), std::string(16, 'k')), std::invalid_argument);
    EXPECT_THROW(AesEcbDecryptUnpadded(std::string(17, 'c'), std::string(16, 'k')), std::invalid_argument);
}

TEST(Md5Test, MatchesTheRfc1321Suite) {
    // The last two texts, of 62 and 80 bytes, need a second 64-byte block: after 62 bytes the end
    // mark and the 8-byte length no longer fit.
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite) {
        const auto bytes = Md5(text);
        EXPECT_EQ(ToHex({reinterpret_cast<const char*>(bytes.data()), bytes.size()}), digest)
            << '"' << text << '"';
    }
}

TEST(Base64Test, MatchesRfc4648BothWays) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), std::optional<std::string>(bytes)) << text;
    }
    // Built by push_back because a C string would end at the zero byte. 256 bytes leave one over
    // after groups of three, so the text ends in "==".
    const std::string allBytes = [] {
        std::string s;
        for (int i = 0; i < 256; ++i)
            s.push_back(static_cast<char>(i));
        return s;
    }();
    EXPECT_EQ(Base64Decode(Base64Encode(allBytes)), allBytes);
    // 60 bytes make 80 characters, past the 76 at which MIME encoders wrap.
    EXPECT_EQ(Base64Encode(std::string(60, 'a')).find('\n'), std::string::npos) << "no line breaks";
}

TEST(Base64Test, RefusesWhatIsNotStandardBase64) {
    // Missing padding, padding too early or too long, white space, and the two characters of the
    // URL-safe alphabet.
    for (const char* text :
         {"Zg=", "Zg", "Zg=a", "Z===", "=Zm9", "Zm9v====", "Zm9v\n", "Zm 9v", "Zm9-", "Zm9_"})
        EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
}

} // namespace
} // namespace engine
