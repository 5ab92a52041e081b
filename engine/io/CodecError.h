#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// An image could not be encoded or decoded: malformed, truncated, unsupported or over the size limit.
class CodecError : public std::runtime_error {
public:
    explicit CodecError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
