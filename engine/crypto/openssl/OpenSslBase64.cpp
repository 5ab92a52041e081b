/*
 * Converts to and from Base64 with OpenSSL's block functions, adding the strictness and exact
 * lengths that those do not provide.
 */
#include "engine/crypto/Base64.h"

#include <algorithm>
#include <openssl/evp.h>

namespace engine {

namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::string Base64Encode(std::string_view bytes) {
    // The extra byte holds the terminating NUL that EVP_EncodeBlock writes: 5 bytes need 8
    // characters, so 9 are reserved and the resize drops the last.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips white space and counts padding as zero bytes, so the text is checked here.
    if (text.size() % 4 != 0)
        return std::nullopt;
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // Any "=" before the counted padding fails this test, so "A===" is refused: two are padding
    // and the third is not in the alphabet.
    if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), IsAlphabet))
        return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0)
        return std::nullopt;
    // "QUI=" decodes to 3 bytes, of which one stands for the padding, leaving "AB".
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

} // namespace engine
