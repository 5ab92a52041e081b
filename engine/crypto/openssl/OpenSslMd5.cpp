/*
 * Hashes the data in a single OpenSSL call, and throws std::runtime_error if that fails or yields
 * other than 16 bytes.
 */
#include "engine/crypto/Md5.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace engine {

std::array<std::uint8_t, 16> Md5(std::string_view data) {
    std::array<std::uint8_t, 16> digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size())
        throw std::runtime_error("MD5 failed");
    return digest;
}

} // namespace engine
