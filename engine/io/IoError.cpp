/*
 * Builds an IoError from an errno value, using the generic category so that Code() compares with
 * std::errc.
 */
#include "engine/io/IoError.h"

namespace engine {

IoError IoError::FromErrno(std::string_view action, const std::filesystem::path& path, int error) {
    const std::error_code code(error, std::generic_category());
    return IoError(std::string(action) + " " + path.string() + ": " + code.message(), code);
}

} // namespace engine
