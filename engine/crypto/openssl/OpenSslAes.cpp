/*
 * Encrypts and decrypts through OpenSSL's EVP interface, with both directions sharing Run. Bad key
 * or ciphertext lengths raise std::invalid_argument, and failures inside OpenSSL raise
 * std::runtime_error. The only difference between the directions is the padding, which is added
 * when encrypting and left in place when decrypting.
 */
#include "engine/crypto/Aes.h"

#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::size_t BlockBytes = 16;

const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
    case 16:
        return EVP_aes_128_ecb();
    case 24:
        return EVP_aes_192_ecb();
    case 32:
        return EVP_aes_256_ecb();
    default:
        throw std::invalid_argument("an AES key has 16, 24 or 32 bytes, not " + std::to_string(key.size()));
    }
}

std::string Run(std::string_view input, std::string_view key, bool encrypt) {
    // Chosen first, so a key of the wrong length throws before a context is allocated.
    const EVP_CIPHER* cipher = CipherFor(key);
    // The deleter frees the context on the throwing paths too.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (!context ||
        EVP_CipherInit_ex(context.get(), cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("AES could not be set up");
    // Decryption keeps the padding: the caller decides what the last block's bytes mean.
    EVP_CIPHER_CTX_set_padding(context.get(), encrypt ? 1 : 0);
    // Padding can add up to a whole block: 16 bytes of plaintext become 32, and 20 also become 32.
    // The spare block is cut off again by the resize below.
    std::string output(input.size() + BlockBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1)
        throw std::runtime_error("AES failed");
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

} // namespace

std::string AesEcbEncrypt(std::string_view plaintext, std::string_view key) {
    return Run(plaintext, key, true);
}

std::string AesEcbDecryptUnpadded(std::string_view ciphertext, std::string_view key) {
    // With padding off, OpenSSL would fail on a partial last block; checking here reports it as a
    // bad argument instead.
    if (ciphertext.size() % BlockBytes != 0)
        throw std::invalid_argument("AES ciphertext of " + std::to_string(ciphertext.size()) +
                                    " bytes is not a whole number of 16-byte blocks");
    return Run(ciphertext, key, false);
}

} // namespace engine
