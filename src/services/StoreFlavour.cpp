/*
 * Turns the store name set at build time into an enum value, and that value into the text that
 * starts configuration keys.
 */
#include "services/StoreFlavour.h"

namespace tintwell {

StoreFlavour ParseStoreFlavour(std::string_view name) {
    // Matching is exact and case-sensitive: "Google" gives Unknown.
    if (name == "google")
        return StoreFlavour::GooglePlay;
    if (name == "amazon")
        return StoreFlavour::Amazon;
    if (name == "apple")
        return StoreFlavour::AppleAppStore;
    return StoreFlavour::Unknown;
}

std::string_view KeyPrefix(StoreFlavour flavour) {
    switch (flavour) {
    case StoreFlavour::GooglePlay:
        return "google";
    case StoreFlavour::Amazon:
        return "amazon";
    case StoreFlavour::AppleAppStore:
        return "apple";
    // Leaves the switch for the final return, which also covers a value outside the enumerators.
    case StoreFlavour::Unknown:
        break;
    }
    return "unknown";
}

StoreFlavour BuildStoreFlavour() {
    return ParseStoreFlavour(TINTWELL_STORE_FLAVOUR);
}

} // namespace tintwell
