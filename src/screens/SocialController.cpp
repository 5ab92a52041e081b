/*
 * Runs the social platform's Init from Start and ignores both results.
 */
#include "screens/SocialController.h"

#include "engine/core/Scene.h"
#include "engine/services/SocialPlatform.h"

namespace tintwell {

void SocialController::Start() {
    engine::SocialPlatform::Of(GetScene()).Init([] {}, [](bool) {});
}

} // namespace tintwell
