#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/TextureBase.h"
#include "engine/io/Image.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::e2e {

// The steps of an automation script; screenshots and dumps go to the run's artefacts folder.
class Script {
public:
    explicit Script(std::filesystem::path artifacts) : artifacts(std::move(artifacts)) {}

    Script& Wait(double seconds) { return Add({{"wait", seconds}}); }
    Script& Frames(int count) { return Add({{"frames", count}}); }
    Script& Tap(std::string_view name) { return Add({{"tap", name}}); }
    Script& Drag(engine::Vector2 from, engine::Vector2 to, int steps = 20);
    Script& DragOver(std::string_view name) { return Add({{"drag_over", name}}); }
    Script& Drop(const std::filesystem::path& file) { return Add({{"drop", file.string()}}); }
    Script& Pinch(engine::Vector2 centre, float from, float to, int steps = 10);
    Script& Wheel(engine::Vector2 at, float delta);
    Script& Screenshot(std::string_view name);
    Script& Dump(std::string_view name);

    const nlohmann::json& Steps() const { return steps; }

private:
    Script& Add(nlohmann::json step);

    std::filesystem::path artifacts;
    nlohmann::json steps = nlohmann::json::array();
};

// One test's runs of the real binary, headless, with their artefacts kept under the build folder
// (e2e-artifacts/<name>/: screenshots, state dumps, scripts, logs and the data folder) for a person
// to look at after the run.
class AppRun {
public:
    static constexpr unsigned DefaultSeed = 5489;

    explicit AppRun(std::string_view name);

    const std::filesystem::path& Artifacts() const { return artifacts; }
    const std::filesystem::path& DataDir() const { return dataDir; }
    Script NewScript() const { return Script(artifacts); }

    // Runs the app on the test's data folder with the random seed `seed` (every run of a script with
    // one seed draws the same numbers); the exit code. The log is kept as <label>.log.
    // `arguments` go on the command line after the run's own.
    int Run(const Script& script, std::string_view label, unsigned seed = DefaultSeed,
            const std::vector<std::string>& arguments = {});
    std::string Log(std::string_view label) const;

    nlohmann::json Dump(std::string_view name) const;
    engine::Image Screenshot(std::string_view name) const;
    engine::Image SavedPicture(std::string_view fileName) const;

private:
    std::filesystem::path artifacts;
    std::filesystem::path dataDir;
};

// The digits a parental gate's dump spells out.
std::string GateDigits(const nlohmann::json& gate);

// Whether two pictures have exactly the same pixels inside `area` (pixels from the top-left).
bool SameInside(const engine::Image& a, const engine::Image& b, engine::RectInt area);
// How many pixels differ inside `area`.
int DifferingPixels(const engine::Image& a, const engine::Image& b, engine::RectInt area);

} // namespace tintwell::e2e
