#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// A file's whole content as the test sees it from outside the app; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& path);
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

} // namespace engine::test
