#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Bounds for a JSON text the app reads from a file. The parser recurses per nesting level and a
// pretty-printed copy grows with the square of the depth, so a small hostile file could otherwise
// exhaust the stack or the memory.
struct JsonLimits {
    std::size_t maxBytes = std::size_t{1} << 20;
    int maxDepth = 64;
};

// Why `text` breaks the limits ("larger than 1048576 bytes", "nested deeper than 64 levels"), or
// nothing when it keeps them. One pass over the bytes without parsing.
std::optional<std::string> JsonLimitBreach(std::string_view text, const JsonLimits& limits = {});

} // namespace engine
