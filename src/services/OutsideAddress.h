#pragma once

#include <string_view>

namespace tintwell {

// Whether an address from the settings may be opened outside the app: https with a plain host (no
// user part, no spaces or control characters). Plain http only to this machine (localhost, 127.x.x.x,
// [::1]) and only when `allowLoopbackHttp` is on, for tests against their own servers.
bool IsAllowedOutsideAddress(std::string_view url, bool allowLoopbackHttp);

} // namespace tintwell
