#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// A file operation failed. Code() carries the system's reason when there is one, so a caller can
// tell, say, a missing file (std::errc::no_such_file_or_directory) from a full disk.
class IoError : public std::runtime_error {
public:
    explicit IoError(const std::string& message, std::error_code code = {})
        : std::runtime_error(message), code(code) {}

    // "<action> <path>: <reason>" for the given errno value.
    static IoError FromErrno(std::string_view action, const std::filesystem::path& path, int error);

    std::error_code Code() const { return code; }

private:
    std::error_code code;
};

} // namespace engine
