#pragma once

#include "engine/gfx/Screen.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// How the app was asked to run, from the command line.
struct AppOptions {
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 800;

    bool headless = false;
    // Headless: every frame is drawn with the software renderer, as a window draws it, not only the
    // frames a screenshot asks for.
    bool drawFrames = false;
    // A development run (--dev): the app's own analytics sends nothing, as in a debug build.
    bool developmentRun = false;
    // The window fills the screen (--fullscreen; --kiosk too).
    bool fullscreen = false;
    // A child's tablet or a shared computer (--kiosk): a close of the window does not quit but asks the
    // app (AppQuit::onCloseRequested), which asks for a grown-up.
    bool kiosk = false;
    int width = DefaultWidth; // the window's first size, or the headless frame's size
    int height = DefaultHeight;
    // The persistent data folder; RunApplication fills in the per-user one (DefaultDataFolderPath) when none
    // was given.
    std::optional<std::filesystem::path> dataDir;
    // Where the settings file may also be ($XDG_CONFIG_HOME/tintwell): RunApplication fills it in only
    // when no data folder was given, so that a given folder stands alone.
    std::optional<std::filesystem::path> configDir;
    std::optional<std::filesystem::path> scriptPath;
    // Pictures to make pages of at start (--import, repeatable), in the order given.
    std::vector<std::filesystem::path> importFiles;
    // The screen's unsafe margins (notches, rounded corners), for trying a device's shape on the desktop.
    std::optional<Insets> safeAreaInsets;
    // The app's left-handed layout, stored as the player's preference when given.
    bool leftHanded = false;
    // Headless runs play through the silent audio device.
    bool silentAudio = false;
    // Seeds the process-wide random generator, so that a run's every random draw (the parental gate's
    // number among them) is the same each time; without one every run draws afresh.
    std::optional<unsigned> seed;
};

} // namespace engine
