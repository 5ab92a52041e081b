#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tintwell {

// A cross-promotion skin: the variant's key, the address of its picture, and the address the
// button opens. The JSON members are "key", "link" and "appUrl"; a missing member stays empty.
struct CrossPromoRequest {
    std::string key;
    std::string link;
    std::string appUrl;

    // None when the text is not a JSON object, or one larger than 64 KiB or nested deeper than 8.
    static std::optional<CrossPromoRequest> Parse(std::string_view json);
};

} // namespace tintwell
