/*
 * Decides whether an address may be opened by refusing, in turn, blanks and control characters,
 * other schemes, user parts and empty hosts. Scheme and host are compared in lower case. What
 * remains passes if it is https, or if it is http to a loopback host with the switch on.
 */
#include "services/OutsideAddress.h"

#include "engine/core/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tintwell {

namespace {

// The host of an authority without its port; "[::1]" keeps its brackets.
std::string_view HostOf(std::string_view authority) {
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        // An unclosed bracket gives an empty host, which the caller refuses.
        return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]")
        return true;
    if (!host.starts_with("127."))
        return false;
    int dots = 0;
    for (char c : host)
        if (c == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return dots == 3;
}

} // namespace

bool IsAllowedOutsideAddress(std::string_view url, bool allowLoopbackHttp) {
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
        return false;
    const std::string lower = engine::AsciiLower(url);
    const bool secure = lower.starts_with("https://");
    if (!secure && !lower.starts_with("http://"))
        return false;
    // 8 and 7 are the lengths of the two schemes with their slashes. The view points into lower,
    // so lower must outlive it.
    const std::string_view rest = std::string_view(lower).substr(secure ? 8 : 7);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos || authority.find('\\') != std::string_view::npos)
        return false;
    const std::string_view host = HostOf(authority);
    if (host.empty())
        return false;
    return secure || (allowLoopbackHttp && IsLoopbackHost(host));
}

} // namespace tintwell
