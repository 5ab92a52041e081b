#pragma once

namespace tintwell {

// What the paint board needs of the painting screen's controls (HUDController): to be shown once a
// drawing has opened. The paint board holds the controls as a component reference and calls this
// interface on it, so the painting engine does not depend on the screens.
class IPaintingHud {
public:
    virtual ~IPaintingHud() = default;
    virtual void ShowHUD() = 0;
};

} // namespace tintwell
