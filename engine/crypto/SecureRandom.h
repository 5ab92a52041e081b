#pragma once

#include <cstddef>
#include <string>

namespace engine {

// `count` bytes from the system's cryptographic random source, for identities that must not be
// guessed or repeated. Throws std::runtime_error when the source cannot deliver.
std::string SecureRandomBytes(std::size_t count);

} // namespace engine
