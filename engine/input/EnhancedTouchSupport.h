#pragma once

namespace engine {

// The switch for the touch system's app-facing API (finger events and the active touch list). Every
// user enables it for as long as it needs it; it stays on until each Enable has had its Disable.
class EnhancedTouchSupport {
public:
    void Enable() { ++users_; }
    void Disable() {
        if (users_ > 0)
            --users_;
    }
    bool Enabled() const { return users_ > 0; }

private:
    int users_ = 0;
};

} // namespace engine
