#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The standard Base64 alphabet with "=" padding and no line breaks.
std::string Base64Encode(std::string_view bytes);

// None unless `text` is exactly such a text: whole groups of four, padding only at the end, no white
// space.
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace engine
