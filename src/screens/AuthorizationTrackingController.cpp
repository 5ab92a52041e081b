/*
 * Passes a request for tracking permission on to the scene's TrackingAuthorization service and
 * keeps no state.
 */
#include "screens/AuthorizationTrackingController.h"

#include "engine/core/Scene.h"
#include "engine/services/TrackingAuthorization.h"

namespace tintwell {

void AuthorizationTrackingController::RequestAuthorizationTracking() {
    engine::TrackingAuthorization::Of(GetScene()).RequestAuthorizationTracking();
}

} // namespace tintwell
