/*
 * Reads files in binary mode, so line endings and zero bytes come through unchanged; the byte
 * version just copies what the text version read.
 */
#include "tests/support/FileContents.h"

#include <fstream>
#include <iterator>

namespace engine::test {

std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    const std::string text = ReadFileText(path);
    return {text.begin(), text.end()};
}

} // namespace engine::test
