#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/gfx/Texture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tintwell {

// The UI's icons, sounds and fonts by role.
struct UiAssets {
    // "Undo", "Clean", "Done", "Back", "MusicOn", "MusicOff", "SoundOn", "SoundOff", "Lock", "Star", "Gift".
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> icons;
    std::shared_ptr<const engine::AudioClip> pop;
    std::shared_ptr<const engine::AudioClip> click;
    std::shared_ptr<const engine::AudioClip> strokeEnd;
    std::filesystem::path font;        // bold, for labels
    std::filesystem::path fontRegular; // for running text

    // The icon of a role; throws std::out_of_range naming it when there is none.
    const std::shared_ptr<engine::Texture>& Icon(std::string_view role) const;
};

} // namespace tintwell
