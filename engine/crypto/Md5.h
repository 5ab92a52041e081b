#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// The MD5 digest of the bytes of `data`. Not for anything that must resist an attacker.
std::array<std::uint8_t, 16> Md5(std::string_view data);

} // namespace engine
