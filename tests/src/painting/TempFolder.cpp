/*
 * Makes a uniquely named temporary folder for a test and deletes it afterwards.
 */
#include "tests/src/painting/TempFolder.h"

#include <random>
#include <string>
#include <system_error>

namespace tintwell::test {

TempFolder::TempFolder() {
    std::random_device seed;
    for (;;) {
        path_ = std::filesystem::temp_directory_path() / ("tintwell-test-" + std::to_string(seed()));
        // False means the name is taken, so another number is drawn; other errors throw.
        if (std::filesystem::create_directory(path_))
            return;
    }
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace tintwell::test
