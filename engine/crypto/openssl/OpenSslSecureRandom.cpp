/*
 * Fills a string from OpenSSL's RAND_bytes, whose length is an int, hence the upper limit; a count
 * of zero returns an empty string without calling it.
 */
#include "engine/crypto/SecureRandom.h"

#include <climits>
#include <openssl/rand.h>
#include <stdexcept>

namespace engine {

std::string SecureRandomBytes(std::size_t count) {
    if (count > INT_MAX)
        throw std::invalid_argument("too many random bytes asked for at once");
    std::string bytes(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("the system's random source did not deliver");
    return bytes;
}

} // namespace engine
