#pragma once

#include <string>
#include <string_view>

namespace engine {

// AES in ECB mode over raw bytes (held in strings). A key of 16, 24 or 32 bytes selects AES-128, -192
// or -256; any other length throws std::invalid_argument.

// Pads with PKCS#7, so the result is one to sixteen bytes longer than `plaintext`, a whole number of
// blocks.
std::string AesEcbEncrypt(std::string_view plaintext, std::string_view key);

// Decrypts without removing any padding: the result is as long as `ciphertext`, which must be a whole
// number of blocks (std::invalid_argument otherwise).
std::string AesEcbDecryptUnpadded(std::string_view ciphertext, std::string_view key);

} // namespace engine
