/*
 * Builds a complete paint board inside a scene and drives it with queued touch events. The
 * constructor creates the systems, the page, the services and the board, wires them together and
 * runs one frame. A test then adds a brush, opens the page and selects the brush before it
 * strokes. The scene advances only through Frame, so touches, saves and restores make progress by
 * running frames. Painted compares the board's layer with the sheet that the page's parts were cut
 * from.
 */
#include "tests/src/painting/PaintBoardFixture.h"

#include "data/DrawingItem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Sprite.h"
#include "engine/physics2d/Physics2DRaycaster.h"
#include "painting/BrushDrawKernel.h"
#include "painting/PaintingShaders.h"
#include "tests/src/painting/BrushTextures.h"

#include <chrono>

namespace tintwell::test {

namespace {

// White parts and a black outline, each with a 2-pixel transparent border inside its rectangle.
std::shared_ptr<engine::Texture> FixtureSheet() {
    engine::Image image(PaintBoardFixture::SheetWidth, PaintBoardFixture::SheetHeight);
    auto fill = [&](engine::RectInt rect, engine::Rgba8 colour) {
        // The loops leave out 2 pixels on each side: {40, 0, 16, 16} fills x 42 to 53 and y 2 to
        // 13, a 12 x 12 block.
        for (int y = rect.y + 2; y < rect.yMax() - 2; ++y)
            for (int x = rect.x + 2; x < rect.xMax() - 2; ++x)
                image.SetPixel(x, y, colour);
    };
    fill({0, 0, 32, 32}, {255, 255, 255, 255});
    fill({40, 0, 16, 16}, {255, 255, 255, 255});
    // The outline is translucent, with alpha 80 of 255, unlike the two opaque parts.
    fill({64, 0, 32, 32}, {0, 0, 0, 80});
    return std::make_shared<engine::Texture>(std::move(image));
}

engine::Object* AddPart(engine::Scene& scene, engine::Object* page, const char* name,
                        const std::shared_ptr<engine::Texture>& sheet, engine::RectInt rect,
                        engine::Vector3 at, int order) {
    engine::Object* part = scene.CreateObject(name, page);
    part->GetTransform().SetLocalPosition(at);
    auto* renderer = part->AddComponent<engine::SpriteRenderer>();
    // The pivot is the centre, so a part's position is its middle. At 32 pixels per unit a
    // 32-pixel rectangle is 1 unit wide and a 16-pixel one 0.5.
    renderer->sprite = engine::Sprite::Create(sheet, rect, {0.5f, 0.5f}, 32);
    renderer->sortingOrder = order;
    return part;
}

} // namespace

// Both references point at systems that the scene holds, so they can only be bound here. The
// header declares scene, touches and events in that order, and each one needs those before it.
PaintBoardFixture::PaintBoardFixture()
    : touches(scene.AddSystem(std::make_unique<engine::TouchSystem>(scene))),
      events(scene.AddSystem(std::make_unique<engine::EventSystem>(scene, touches))) {
    // Matches the step that Frame passes to RunFrame.
    scene.GetTime().fixedStep = FrameSeconds;
    scene.AddSystem(std::make_unique<engine::Physics2DRaycaster>(scene, events));
    engine::Renderer::Install(scene, nullptr);
    engine::AudioSystem::Get(scene);
    engine::Screen::Of(scene).SetSize(200, 200);
    // Has to come before the shader lookups, both the one for spriteMaterial below and the one in
    // AddBrush.
    PaintingShaders::Register(shaders);

    engine::Object* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag(engine::Camera::MainCameraTag);
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    // Half the visible height in world units: 2 units over 200 pixels makes 100 pixels per unit,
    // which the coordinates in the tests rely on.
    camera->orthographicSize = 1;

    templates = scene.CreateObject("Templates");
    // Page, stroke effect and brushes are created under this inactive root, so they serve as
    // templates and are not live in the scene themselves.
    templates->SetActive(false);
    sheet = FixtureSheet();
    page = scene.CreateObject("Test-Page", templates);
    AddPart(scene, page, "Region01", sheet, {0, 0, 32, 32}, {0, 0, 0}, 1);
    AddPart(scene, page, "Region02", sheet, {40, 0, 16, 16}, {0.25f, 0.25f, 0}, 2);
    AddPart(scene, page, "Outline", sheet, {64, 0, 32, 32}, {0, 0, 0}, 3);

    engine::Object* effectTemplate = scene.CreateObject("StrokeEnd", templates);
    effectTemplate->AddComponent<engine::ParticleSystem>()->destroyWhenFinished = true;
    effect = effectTemplate->AddComponent<ParticleSystemController>();

    engine::Object* backgroundObject = scene.CreateObject("Background");
    auto* backgroundRenderer = backgroundObject->AddComponent<engine::SpriteRenderer>();
    backgroundRenderer->sprite = engine::Sprite::Create(sheet, {0, 0, 32, 32});
    background = backgroundObject->AddComponent<SpriteStretch>();

    engine::Object* services = scene.CreateObject("Services");
    // Preferences and drawings go to separate subfolders of this fixture's own temporary folder,
    // so one test's files do not reach another.
    prefs = services->AddComponent<PlayerPrefsController>(
        std::make_shared<engine::PreferenceStore>(engine::DataFolder(folder.Path() / "prefs")));
    audio = services->AddComponent<AudioController>();
    audio->playerPrefsController = prefs;
    hud = services->AddComponent<RecordingHud>();
    factory = scene.CreateObject("Brushes")->AddComponent<BrushFactory>();
    // The factory shares the catalogue instead of getting a filled one: it is still empty here,
    // and brushes that AddBrush appends later are found through the same pointer.
    factory->availableBrushes = catalogue;

    contentRoot = scene.CreateObject("Content");
    paint = scene.CreateObject("PaintBoard")->AddComponent<PaintController>();
    paint->hUDController = hud;
    paint->brushFactory = factory;
    paint->paintStrokeEffectTemplate = effect;
    paint->backgroundSprite = background;
    paint->contentRoot = contentRoot;
    paint->spriteMaterial =
        std::make_shared<engine::Material>(shaders.Find(PaintingShaders::PaintLayerSprite));
    paint->audioController = audio;
    paint->persistentDataFolder.emplace(folder.Path() / "data");
    recorder = paint->GetObject().AddComponent<CommandsRecorder>();
    paint->commandsRecorder = recorder;
    // Runs only once all the fields above are set, so the first frame already sees a fully wired
    // board.
    Frame();
}

PaintBoardFixture::~PaintBoardFixture() = default;

// The name goes to the template's object, and Select finds the brush by it. The returned asset is
// the one the template uses, so a test can still change it after this call.
std::shared_ptr<PaintBrushAsset> PaintBoardFixture::AddBrush(const std::string& name, bool connectPoints) {
    auto asset = std::make_shared<PaintBrushAsset>();
    asset->drawShader = shaders.Find(BrushDrawKernel::ShaderName);
    asset->connectPoints = connectPoints;
    asset->crispness = 1;
    asset->brushTexture = HardDiscBrush();
    // 0.125 x 200 is 25 screen pixels, or 0.25 world units at 100 pixels per unit, which is 8
    // sheet pixels at 32 per unit.
    asset->size = 0.125f; // of the 200-pixel screen: 8 sheet pixels across
    asset->minDrawDistance = 0.05f;
    asset->colorsAsset = std::make_shared<ColorsAsset>();
    auto* brush = scene.CreateObject(name, templates)->AddComponent<ShaderBasedBrush>();
    brush->brushAsset = asset;
    auto descriptor = std::make_shared<BrushDescriptor>();
    descriptor->brushTemplate = brush;
    catalogue->brushesDescriptors.push_back(descriptor);
    return asset;
}

// The brush must have been added under this name first. The colour is wrapped in a new entry, so
// it need not belong to the brush's colour set, which AddBrush leaves empty.
BrushBase& PaintBoardFixture::Select(const std::string& name, engine::Color colour) {
    BrushBase* brush = factory->SelectBrush(name);
    auto entry = std::make_shared<ColorDescriptor>();
    entry->color = colour;
    brush->brushAsset->SetPrefferedColor(entry);
    return *brush;
}

void PaintBoardFixture::Frame(int count) {
    for (int i = 0; i < count; ++i)
        scene.RunFrame(FrameSeconds);
}

// Converts to screen pixels and runs a frame at once, so the event has been through the scene when
// the call returns. Move and Up work the same way.
void PaintBoardFixture::Down(engine::Vector2 world, std::int64_t pointer) {
    touches.Enqueue({engine::RawPointerEvent::Kind::Down, pointer, ScreenOf(world)});
    Frame();
}

void PaintBoardFixture::Move(engine::Vector2 world, std::int64_t pointer) {
    touches.Enqueue({engine::RawPointerEvent::Kind::Move, pointer, ScreenOf(world)});
    Frame();
}

void PaintBoardFixture::Up(engine::Vector2 world, std::int64_t pointer) {
    touches.Enqueue({engine::RawPointerEvent::Kind::Up, pointer, ScreenOf(world)});
    Frame();
}

void PaintBoardFixture::Stroke(engine::Vector2 from, engine::Vector2 to, int steps) {
    Down(from);
    // Starts at 1 because Down has already touched `from`. With 4 steps from x -0.3 to 0.3 the
    // moves go to -0.15, 0, 0.15 and 0.3, so Up lifts where the last move ended.
    for (int i = 1; i <= steps; ++i)
        Move(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    Up(to);
}

// `rect` is in sheet pixels, as the same coordinates are read from layer and sheet. It stops at
// the first difference; paint that leaves a pixel's value unchanged does not count, and an empty
// rectangle gives false.
bool PaintBoardFixture::Painted(engine::RectInt rect) const {
    for (int y = rect.y; y < rect.yMax(); ++y)
        for (int x = rect.x; x < rect.xMax(); ++x) {
            const engine::Rgba8 now = Layer().GetPixel(x, y);
            const engine::Rgba8 was = sheet->Pixels().GetPixel(x, y);
            if (now != was)
                return true;
        }
    return false;
}

// Searches the drawing the board has open, not the page template, and gives null while none is
// open.
engine::Object* PaintBoardFixture::Part(const char* name) const {
    return paint->CurrentDrawing() ? paint->CurrentDrawing()->FindChild(name) : nullptr;
}

void PaintBoardFixture::Save() {
    engine::Task<void> saving = paint->SaveDrawingDataAsync();
    RunUntilDone(saving);
    saving.Result();
}

void PaintBoardFixture::Reopen() {
    // The tag must be on the page before Open hands it to the board. Strokes to be restored need a
    // Save first, as nothing is saved here.
    page->SetTag(std::string(DrawingItem::PaintedTag));
    Open();
    RunUntilDone(paint->PendingRestore());
}

void PaintBoardFixture::RunUntilDone(const engine::Task<void>& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A task that is not valid counts as finished, so waiting for a restore that was never started
    // returns at once. The limit is 10 seconds of real time, however many frames run.
    while (task.Valid() && !task.IsDone()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the task did not finish";
        Frame();
    }
}

} // namespace tintwell::test
