#pragma once

#include "engine/io/IoError.h"

namespace engine {

// A name taken from data (a drawing name, a remote key, a file name) would lead outside the data
// folder, or is not a usable name at all. Refused before any file is touched.
class PathError : public IoError {
public:
    explicit PathError(const std::string& message)
        : IoError(message, std::make_error_code(std::errc::invalid_argument)) {}
};

} // namespace engine
