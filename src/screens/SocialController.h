#pragma once

#include "engine/core/Component.h"

namespace tintwell {

// Starts the social platform's SDK when the scene starts; neither of its callbacks changes anything.
class SocialController : public engine::ComponentOf<SocialController> {
protected:
    void Start() override;
};

} // namespace tintwell
