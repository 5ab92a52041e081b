#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tintwell {

// The analytics payload's cipher, as the endpoint expects it: AES in ECB mode with PKCS#7 padding
// under a key of 16, 24 or 32 UTF-8 bytes, carried as standard Base64 text.
class TavlinAES {
public:
    TavlinAES() = delete;

    // The Base64 text of the ciphertext of `str`'s UTF-8 bytes; none for an empty `str`. Throws
    // std::invalid_argument for a key of another length.
    static std::optional<std::string> AesEncrypt(std::string_view str, std::string_view key);
    // The plaintext of Base64 `str`, padding bytes kept unless `removeNonCharacters` drops every
    // control character (U+0000-U+001F, U+007F-U+009F); none for an empty `str`. Throws
    // std::invalid_argument when `str` is not Base64 of whole blocks, or for a bad key.
    static std::optional<std::string> AesDecrypt(std::string_view str, std::string_view key,
                                                 bool removeNonCharacters);
    // 32 lower-case hexadecimal digits.
    static std::string Md5Sum(std::string_view strToEncrypt);
    static std::string Base64Encode(std::string_view plainText);
    // The last four characters, last first; throws std::invalid_argument for fewer than four.
    static std::string lastlettersR(std::string_view idstring);
    // A 16-character key made from a device identifier of at least four characters.
    static std::string GenerateKey(std::string_view deviceId);
};

} // namespace tintwell
