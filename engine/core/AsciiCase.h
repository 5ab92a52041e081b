#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text with A-Z made a-z and every other byte kept: the same on every machine, whatever its locale.
std::string AsciiLower(std::string_view text);

} // namespace engine
