#pragma once

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchSystem.h"
#include "tests/src/data/AssetFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tintwell::test {

// The whole app built by its composition root, on a small asset set of its own: the categories
// Animals and Vehicles, the pages Animals-Cat, Animals-Dog and Vehicles-Car (64 x 32 sheets; a 24 x 12
// tile picture for the cat only), and the
// brushes Crayon and Marker (sharing the colour set Box, two colours) and Glitter (the set Sparkle,
// three colours). The scene has the platform's systems as the app's start makes them, a 1280 x 800
// screen, fixed 1/60 s frames and touches through the real touch input.
class AppSceneFixture : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 60;

    AppSceneFixture();
    ~AppSceneFixture() override;

    // Builds the scene; preferences, settings and saved drawings written before count. `leftHanded`:
    // as `--left-handed` asks; `kiosk`: as `--kiosk` does.
    void Build(bool leftHanded = false, bool kiosk = false);
    // The same with the assets the app ships, for what depends on their number and shape.
    void BuildWithShippedAssets();
    void WriteData(std::string_view name, std::string_view text) const;
    // The stored preferences as a first launch left them: the terms accepted.
    void AcceptedBefore() const { WriteData("preferences.json", R"({"WasAcceptedAgreement": 1})"); }

    void Frames(int count = 1);
    void Seconds(double seconds);
    // Runs frames until the worker jobs and held work pending now have landed (a test fails when they
    // have not within a few seconds).
    void LetWorkLand();
    // A finger down and up at the centre of the active object of that name, a frame each.
    void Tap(std::string_view name);
    // A tap on the gallery's tile of that page, and the frames until the page is open.
    void OpenPage(std::string_view name);
    // A later launch built and run to the cat's page, open with its work landed.
    void StartOnTheCat();
    // A finger down at `from`, moving to `to` in `steps` frames, and up there (screen pixels, from the
    // bottom-left).
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 12);
    engine::Vector2 CentreOf(std::string_view name) const;

    // The first component of that type in the scene, active or not.
    template <class T>
    T& Get() const {
        T* found = nullptr;
        for (std::size_t i = 0; i < scene.RootCount() && !found; ++i)
            scene.Root(i)->Visit(true, [&](const engine::Object& o) {
                found = o.GetComponent<T>();
                return found == nullptr;
            });
        if (!found)
            throw std::logic_error("no such component in the scene");
        return *found;
    }
    nlohmann::json Dump() const;
    std::string ReadData(std::string_view name) const;
    bool DataExists(std::string_view name) const;

    AssetFixture assets;
    engine::test::TempFolder data;
    engine::Scene scene;
    engine::TouchSystem* touches = nullptr;
};

} // namespace tintwell::test
