#pragma once

#include "engine/core/Component.h"

namespace tintwell {

// Holds the request for the user's permission to track; nothing in the app asks for it.
class AuthorizationTrackingController : public engine::ComponentOf<AuthorizationTrackingController> {
public:
    // Nothing to prepare on any platform the app runs on.
    void Initialize() {}
    void RequestAuthorizationTracking();
};

} // namespace tintwell
