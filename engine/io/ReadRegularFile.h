#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// The whole content of a regular file (see OpenRegularFile: no links, no FIFOs or devices) of at
// most `maxBytes` bytes. Throws IoError naming the file and the reason otherwise.
std::vector<std::uint8_t> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// The first `count` bytes (fewer if the file is shorter) of a regular file, under the same checks.
std::vector<std::uint8_t> ReadRegularFileStart(const std::filesystem::path& path, std::size_t count);

} // namespace engine
