#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// How the app was asked to run, from the command line.
struct AppOptions {
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 800;

    bool headless = false;
    // Headless: every frame is drawn with the software renderer, as a window draws it, not only the
    // frames a screenshot asks for.
    bool drawFrames = false;
    int width = DefaultWidth; // the window's first size, or the headless frame's size
    int height = DefaultHeight;
    // The persistent data folder; RunApplication fills in SDL's per-user pref path when none was given.
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> scriptPath;
    // Headless runs play through the silent audio device.
    bool silentAudio = false;
};

} // namespace engine
