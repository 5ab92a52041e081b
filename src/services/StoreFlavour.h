#pragma once

#include <string_view>

namespace tintwell {

// The store a build is made for; it chooses the prefix of the remote-configuration keys.
enum class StoreFlavour { GooglePlay, Amazon, AppleAppStore, Unknown };

// "google", "amazon" and "apple" name their stores; any other text is Unknown.
StoreFlavour ParseStoreFlavour(std::string_view name);
// "google", "amazon", "apple" or "unknown".
std::string_view KeyPrefix(StoreFlavour flavour);
// The flavour the build was configured with (TINTWELL_STORE_FLAVOUR in CMake).
StoreFlavour BuildStoreFlavour();

} // namespace tintwell
