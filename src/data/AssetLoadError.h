#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tintwell {

// A shipped asset that cannot be loaded: missing, malformed, or with a field of the wrong kind. The
// message names the file and the field, so that one line tells what to fix.
class AssetLoadError : public std::runtime_error {
public:
    AssetLoadError(std::string_view file, std::string_view field, std::string_view reason)
        : std::runtime_error(Compose(file, field, reason)), file(file), field(field) {}

    const std::string& File() const { return file; }
    const std::string& Field() const { return field; }

private:
    static std::string Compose(std::string_view file, std::string_view field, std::string_view reason) {
        std::string message(file);
        if (!field.empty())
            message.append(": field \"").append(field).append("\"");
        return message.append(": ").append(reason);
    }

    std::string file;
    std::string field;
};

} // namespace tintwell
