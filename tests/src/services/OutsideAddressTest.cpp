/*
 * Checks one table of addresses against the outside-address rule twice, with loopback HTTP refused
 * and then allowed, so each row shows exactly what the flag changes.
 */
#include "services/OutsideAddress.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

struct Address {
    const char* url;
    bool allowed;        // as shipped
    bool allowedInTests; // with "allowLoopbackHttp"
};

TEST(OutsideAddressTest, OnlyHttpsOrTheTestsOwnLoopbackHttp) {
    const Address table[] = {
        {"https://store.test/app?id=1", true, true},
        {"HTTPS://Store.Test/", true, true},
        {"https://127.0.0.1:8443/", true, true},
        {"http://store.test/", false, false},
        {"http://127.0.0.1:8080/rate", false, true},
        {"http://localhost/", false, true},
        {"http://[::1]:9/", false, true},
        {"http://127.0.0.1.store.test/", false, false},
        {"http://127.0.0.1@store.test/", false, false},
        {"https://user@store.test/", false, false},
        {"https:///nohost", false, false},
        {"https://store.test/a b", false, false},
        {"https://store.test/\n", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"market://details?id=app", false, false},
        {"", false, false},
    };
    for (const Address& a : table) {
        EXPECT_EQ(IsAllowedOutsideAddress(a.url, false), a.allowed) << a.url;
        EXPECT_EQ(IsAllowedOutsideAddress(a.url, true), a.allowedInTests) << a.url;
    }
}

} // namespace
} // namespace tintwell
