/*
 * Ties a uniquely named directory's lifetime to an object.
 */
#include "tests/support/TempFolder.h"

#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace engine::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tintwell-test-XXXXXX").string();
    // mkdtemp rewrites the X's in place, so `pattern` then holds the real name.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path = pattern;
}

TempFolder::~TempFolder() {
    // Receives filesystem errors that would otherwise throw out of the destructor and terminate
    // the process.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace engine::test
