/*
 * Wraps the engine's AES, Base64 and MD5 routines as text helpers and derives a cipher key from a
 * device identifier. Encryption goes from plain bytes through AES to Base64; decryption runs the
 * same path backwards and can filter the result. No state is kept between calls.
 */
#include "services/TavlinAES.h"

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"

#include <stdexcept>

namespace tintwell {

namespace {

// Drops C0 controls, DEL and the C1 controls, which UTF-8 writes as 0xC2 0x80-0x9F.
std::string WithoutControlCharacters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f)
            continue;
        // A 0xC2 in last place has no partner to inspect and is kept, as is a pair such as 0xC2
        // 0xA9, whose second byte lies above 0x9F.
        if (c == 0xc2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9f) {
                // Skips the second byte as well; left behind, it would be a stray continuation
                // byte.
                ++i;
                continue;
            }
        }
        kept.push_back(static_cast<char>(c));
    }
    return kept;
}

} // namespace

std::optional<std::string> TavlinAES::AesEncrypt(std::string_view str, std::string_view key) {
    if (str.empty())
        return std::nullopt;
    return engine::Base64Encode(engine::AesEcbEncrypt(str, key));
}

std::optional<std::string> TavlinAES::AesDecrypt(std::string_view str, std::string_view key,
                                                 bool removeNonCharacters) {
    if (str.empty())
        return std::nullopt;
    const std::optional<std::string> ciphertext = engine::Base64Decode(str);
    if (!ciphertext)
        throw std::invalid_argument("the text to decrypt is not Base64");
    std::string plaintext = engine::AesEcbDecryptUnpadded(*ciphertext, key);
    // PKCS#7 padding bytes have values from 1 to 16, all below 0x20, so the filter strips the
    // padding along with the text's own tabs and line breaks.
    return removeNonCharacters ? WithoutControlCharacters(plaintext) : plaintext;
}

std::string TavlinAES::Md5Sum(std::string_view strToEncrypt) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : engine::Md5(strToEncrypt)) {
        // High half first, and a leading zero is kept: 0x0a becomes "0a".
        hex.push_back(Digits[byte >> 4]);
        hex.push_back(Digits[byte & 15]);
    }
    return hex;
}

std::string TavlinAES::Base64Encode(std::string_view plainText) {
    return engine::Base64Encode(plainText);
}

std::string TavlinAES::lastlettersR(std::string_view idstring) {
    if (idstring.size() < 4)
        throw std::invalid_argument("lastlettersR needs at least four characters");
    // The length check above keeps rbegin() + 4 in range. "device42" gives "24ec".
    return {idstring.rbegin(), idstring.rbegin() + 4};
}

std::string TavlinAES::GenerateKey(std::string_view deviceId) {
    const std::string reversed = lastlettersR(deviceId);
    // 4 reversed characters, 8 hexadecimal digits and 4 Base64 characters add up to 16. The Base64
    // part covers just the first three reversed bytes, since three bytes fill four Base64
    // characters.
    return reversed + Md5Sum(deviceId).substr(0, 8) + Base64Encode(reversed).substr(0, 4);
}

} // namespace tintwell
