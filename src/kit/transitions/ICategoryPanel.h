#pragma once

namespace tintwell {

// What the carousel's FadeAudio effect drives on a category panel: its music volume and whether it is
// the category in focus (the one a tap opens). The main menu's category button implements it.
class ICategoryPanel {
public:
    virtual ~ICategoryPanel() = default;

    virtual void UpdateMusicVolume(float volume) = 0;
    virtual void SetIsOnFocus(bool isOnFocus) = 0;
};

} // namespace tintwell
