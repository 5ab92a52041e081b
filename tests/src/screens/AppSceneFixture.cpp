/*
 * Puts together a small app for screen tests and drives it as a user would. The constructor writes
 * the assets and adds the platform systems but builds no screens, so a test can still write data
 * files before Build hands the scene, the data folder and the asset root to the app's own builder.
 * After that, touches are queued on the touch system and the frames run next process them. The
 * larger helpers are made of these small steps.
 */
#include "tests/src/screens/AppSceneFixture.h"

#include "app/AppScene.h"
#include "engine/async/WorkInProgress.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/physics2d/Physics2DRaycaster.h"
#include "engine/platform/StateDump.h"
#include "engine/ui/RectTransform.h"

#include <fstream>
#include <sstream>

namespace tintwell::test {

namespace {

// Makes a page template for another name by replacing each occurrence of the cat's name in the
// shared one. The search restarts from the beginning after each replacement, so a name that itself
// contains "Animals-Cat" would loop forever.
std::string Page(std::string_view name) {
    std::string page = AssetFixture::PageTemplate();
    for (std::size_t at; (at = page.find("Animals-Cat")) != std::string::npos;)
        page.replace(at, std::string_view("Animals-Cat").size(), name);
    return page;
}

} // namespace

AppSceneFixture::AppSceneFixture() {
    assets.WriteMiniAssets();
    assets.Write("drawings.json", R"({"allDrawings": [{"artWorkTemplate": "pages/Animals-Cat.json"},
        {"artWorkTemplate": "pages/Animals-Dog.json"}, {"artWorkTemplate": "pages/Vehicles-Car.json"}]})");
    for (const char* name : {"Animals-Dog", "Vehicles-Car"}) {
        assets.Write("pages/" + std::string(name) + ".json", Page(name));
        assets.WritePng("pages/" + std::string(name) + ".png", 64, 32, 2);
    }
    // Only the cat has a tile picture: the other pages show how a tile does without one.
    assets.WritePng("tiles/Animals-Cat.png", 24, 12);
    assets.Write("categories.json", R"({"categories": [
        {"key": "Animals", "displayOrder": 0, "frameColor": [0.98, 0.62, 0.25, 1.0], "backButton": "icons/back.png",
         "carouselPicture": "icons/cat.png", "music": "music/Animals.wav",
         "animationOnSelected": "animations/CategorySelected.json"},
        {"key": "Vehicles", "displayOrder": 1, "frameColor": [0.26, 0.6, 0.96, 1.0], "backButton": "icons/back.png",
         "carouselPicture": "icons/cat.png", "music": "music/Vehicles.wav",
         "animationOnSelected": "animations/CategorySelected.json"}]})");
    assets.WriteSound("music/Vehicles.wav");
    // The category animation completes, as the shipped one does: a pop of a third of a second.
    assets.Write("animations/CategorySelected.json",
                 R"({"animateOnEnable": false, "scaleFromValue": 0.8, "scaleDuration": 0.3, "playSound": true,
                     "soundToPlay": "sounds/pop.wav"})");
    assets.Write("brushes/brushes.json", R"({"brushesDescriptors": [
        {"isDefault": true, "brushIcon": "icons/brush.png", "brushTemplate": {"name": "Crayon", "brushAsset": "brushes/Crayon.json"}},
        {"isDefault": false, "brushIcon": "icons/brush.png", "brushTemplate": {"name": "Marker", "brushAsset": "brushes/Marker.json"}},
        {"isDefault": false, "brushIcon": "icons/brush.png", "brushTemplate": {"name": "Glitter", "brushAsset": "brushes/Glitter.json"}}]})");
    assets.Write("brushes/Marker.json", AssetFixture::BrushAsset());
    std::string glitter = AssetFixture::BrushAsset();
    // Gives the Glitter brush a colour set of its own. If the shared brush text stopped naming
    // colors/Box.json, find would give npos and replace would throw std::out_of_range, so the
    // fixture could not be constructed.
    glitter.replace(glitter.find("colors/Box.json"), std::string_view("colors/Box.json").size(),
                    "colors/Sparkle.json");
    assets.Write("brushes/Glitter.json", glitter);
    assets.Write("colors/Sparkle.json", R"({"colors": [
        {"colorIcon": "icons/gold.png", "colorIconIsCircular": false, "isColor": false, "color": [1, 0.8, 0.2, 1], "texture": "textures/gold.png"},
        {"colorIcon": "icons/gold.png", "colorIconIsCircular": false, "isColor": false, "color": [0.8, 0.8, 0.9, 1], "texture": "textures/gold.png"},
        {"colorIcon": "icons/gold.png", "colorIconIsCircular": false, "isColor": false, "color": [1, 0.5, 0.8, 1], "texture": "textures/gold.png"}]})");

    scene.GetTime().fixedStep = FrameSeconds;
    engine::Screen::Of(scene).SetSize(1280, 800);
    // The order matters: the event system takes the touch system by reference and the raycaster
    // takes the event system, so each must exist before the next. The scene receives ownership;
    // touches is a plain pointer kept for queueing events.
    touches = &scene.AddSystem(std::make_unique<engine::TouchSystem>(scene));
    auto& events = scene.AddSystem(std::make_unique<engine::EventSystem>(scene, *touches));
    scene.AddSystem(std::make_unique<engine::Physics2DRaycaster>(scene, events));
    engine::AudioSystem::Create(scene, {engine::AudioBackend::Silent, {}});
    engine::Renderer::Install(scene, nullptr);
}

AppSceneFixture::~AppSceneFixture() = default;

namespace {

engine::AppOptions HeadlessOptions(const std::filesystem::path& dataDir, bool leftHanded = false,
                                   bool kiosk = false) {
    engine::AppOptions options;
    options.kiosk = kiosk;
    options.fullscreen = kiosk;
    options.headless = true;
    options.silentAudio = true;
    options.dataDir = dataDir;
    options.leftHanded = leftHanded;
    return options;
}

} // namespace

void AppSceneFixture::Build(bool leftHanded, bool kiosk) {
    BuildAppScene(scene, HeadlessOptions(data.Path(), leftHanded, kiosk), assets.Root());
}

void AppSceneFixture::BuildWithShippedAssets() {
    BuildAppScene(scene, HeadlessOptions(data.Path()), TINTWELL_ASSETS_DIR);
}

void AppSceneFixture::WriteData(std::string_view name, std::string_view text) const {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the call returns. An existing file is replaced whole.
    std::ofstream(data.Path() / name, std::ios::binary) << text;
}

std::string AppSceneFixture::ReadData(std::string_view name) const {
    // A missing file reads as an empty string, just as an empty one does; DataExists tells the two
    // apart.
    std::ifstream in(data.Path() / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool AppSceneFixture::DataExists(std::string_view name) const {
    return std::filesystem::exists(data.Path() / name);
}

void AppSceneFixture::Frames(int count) {
    for (int i = 0; i < count; ++i)
        scene.RunFrame(0);
}

void AppSceneFixture::Seconds(double seconds) {
    // Rounds to the nearest whole frame. As a float, 1/60 is slightly too large, so 1.5 seconds
    // divides to just under 90: a plain cast would give 89 frames, while adding 0.5 first gives
    // 90.
    Frames(static_cast<int>(seconds / FrameSeconds + 0.5));
}

void AppSceneFixture::LetWorkLand() {
    ASSERT_TRUE(engine::RunFramesUntilWorkLands(scene, FrameSeconds)) << "the pending work did not land";
}

engine::Vector2 AppSceneFixture::CentreOf(std::string_view name) const {
    const engine::Object* object = scene.Find(name);
    if (!object)
        throw std::logic_error("no active object named " + std::string(name));
    const engine::RectTransform* rect = engine::RectTransform::Find(object);
    std::optional<engine::Rect> bounds = rect ? rect->ScreenRect() : std::nullopt;
    if (!bounds)
        throw std::logic_error(std::string(name) + " is not on screen");
    return bounds->Center();
}

void AppSceneFixture::Tap(std::string_view name) {
    const engine::Vector2 at = CentreOf(name);
    // The position is taken once, before the press, so the finger comes up at the same point even
    // if the object moves or disappears in the frame between.
    touches->Enqueue({engine::RawPointerEvent::Kind::Down, 0, at});
    Frames();
    touches->Enqueue({engine::RawPointerEvent::Kind::Up, 0, at});
    Frames();
}

void AppSceneFixture::OpenPage(std::string_view name) {
    Tap(name);
    LetWorkLand();
}

void AppSceneFixture::StartOnTheCat() {
    AcceptedBefore();
    Build();
    // The waits are needed because each tap wants its target active and on screen, or CentreOf
    // throws. The last LetWorkLand covers work started by the two frames before it.
    Seconds(1.2);
    Tap("Animals");
    Seconds(0.5);
    OpenPage("Animals-Cat");
    Frames(2);
    LetWorkLand();
}

void AppSceneFixture::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    touches->Enqueue({engine::RawPointerEvent::Kind::Down, 0, from});
    Frames();
    for (int i = 1; i <= steps; ++i) {
        // The way is cut into equal parts: with 12 steps the first move is at 1/12 and the last
        // exactly at the end, where the finger then lifts. A drag therefore takes steps + 2
        // frames, and with 0 steps the finger goes down at one point and up at the other with no
        // move between.
        touches->Enqueue(
            {engine::RawPointerEvent::Kind::Move, 0,
             engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps))});
        Frames();
    }
    touches->Enqueue({engine::RawPointerEvent::Kind::Up, 0, to});
    Frames();
}

nlohmann::json AppSceneFixture::Dump() const {
    return engine::StateDump::Of(const_cast<engine::Scene&>(scene)).Build(scene);
}

} // namespace tintwell::test
