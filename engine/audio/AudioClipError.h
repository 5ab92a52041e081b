#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A sound could not be read: missing, malformed, truncated, in an unsupported encoding or too long.
class AudioClipError : public std::runtime_error {
public:
    explicit AudioClipError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
