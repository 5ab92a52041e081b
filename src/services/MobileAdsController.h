#pragma once

#include "engine/core/Component.h"

namespace tintwell {

// The place of an ads service in the scene. The app shows no ads, so it does nothing.
class MobileAdsController : public engine::ComponentOf<MobileAdsController> {};

} // namespace tintwell
