#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
};

using HttpHeaders = std::vector<HttpHeader>;

// Header names compare without regard to case, as HTTP defines them; the first match wins.
std::optional<std::string_view> FindHeader(const HttpHeaders& headers, std::string_view name);

} // namespace engine
