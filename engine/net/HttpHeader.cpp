/*
 * Looks a header up by linear scan; the returned view points into the caller's list and must not
 * outlive it.
 */
#include "engine/net/HttpHeader.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The unsigned char parameters keep std::tolower defined for bytes above 127.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::optional<std::string_view> FindHeader(const HttpHeaders& headers, std::string_view name) {
    for (const HttpHeader& header : headers) {
        if (EqualsIgnoringCase(header.name, name)) {
            return header.value;
        }
    }
    return std::nullopt;
}

} // namespace engine
