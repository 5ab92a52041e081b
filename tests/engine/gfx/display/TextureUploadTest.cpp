/*
 * Checks when the renderer makes, updates and frees the backend's copies of textures, and how a
 * change is composed over several frames. The installed backend draws nothing: it records the
 * calls it gets, and the tests run frames and read those records. The fixture shows one 256 × 256
 * layer, larger than the 200 × 100 screen. Records pile up from frame to frame, so a test either
 * counts from the first frame on or clears them before the step it looks at. The later tests cover
 * frames that are not drawn and changes composed in steps.
 */
#include "DisplayFixture.h"

#include <algorithm>
#include <vector>

namespace engine::test {
namespace {

// Records what the base backend asks of it.
class RecordingBackend final : public RenderBackend {
public:
    int Width() const override { return 200; }
    int Height() const override { return 100; }
    // A test sets this to limit the bytes sent up in each frame while a change is composed in
    // steps.
    std::int64_t StepUploadBytes() const override { return stepUploadBytes; }
    std::int64_t stepUploadBytes = 0;
    bool drawsIntoTargets = false;
    int submitted = 0;

    std::vector<std::uint64_t> created, destroyed;
    std::vector<RectInt> regions;
    std::vector<std::uint8_t> lastPixels;

private:
    // Records the id alone, as the pixels come separately through UpdateTexture.
    void CreateTexture(const TextureBase& texture) override { created.push_back(texture.Id()); }
    void UpdateTexture(const TextureBase& texture, RectInt region) override {
        regions.push_back(region);
        // The region is copied tightly packed, four bytes a pixel with no padding, so pixel (x, y)
        // of it starts at y * stride + x * 4.
        const std::size_t stride = static_cast<std::size_t>(region.width) * 4;
        lastPixels.resize(stride * static_cast<std::size_t>(region.height));
        texture.CopyRegion(region, lastPixels.data(), stride);
    }
    void DestroyTexture(std::uint64_t id) override { destroyed.push_back(id); }
    // The tests take a cleared region as the sign that this part of the screen was composed.
    void ClearRegion(RectInt region, Color) override { cleared.push_back(region); }
    void Draw(const DrawBatch&, RectInt) override {}
    // Nothing is drawn, so the frame is a blank picture of the size last given to BeginTarget.
    Image ReadFrame() override { return Image(targetWidth, targetHeight); }
    void EndFrame(std::span<const RectInt> damage) override {
        // The span only borrows the regions, so they are copied to outlast the call.
        shown.emplace_back(damage.begin(), damage.end());
    }
    void Submit() override { ++submitted; }
    bool BeginTarget(int width, int height, Color) override {
        targetWidth = width;
        targetHeight = height;
        // By default the backend turns targets down, so rendering into a texture has to happen
        // elsewhere.
        return drawsIntoTargets;
    }
    int targetWidth = 0, targetHeight = 0;

public:
    std::vector<RectInt> cleared;
    std::vector<std::vector<RectInt>> shown;
};

class TextureUploadTest : public DisplayFixture {
protected:
    TextureUploadTest() {
        auto owned = std::make_unique<RecordingBackend>();
        // The bare pointer is taken before ownership moves to the renderer, and is good for as
        // long as the renderer keeps the backend.
        backend = owned.get();
        Renderer::Install(scene, std::move(owned));
        // The layer is already made here, since member initializers run before the constructor's
        // body.
        layer->Fill({10, 20, 30, 255});
        part = AddSprite("Part", layer, {0, 0, 0});
    }

    RecordingBackend* backend = nullptr;
    std::shared_ptr<RenderTexture> layer = std::make_shared<RenderTexture>(256, 256);
    SpriteRenderer* part = nullptr;
};

TEST_F(TextureUploadTest, TheFirstDrawUploadsTheWholeTextureThenOnlyWhatChanged) {
    scene.RunFrame(0);
    ASSERT_EQ(backend->created, std::vector<std::uint64_t>{layer->Id()});
    EXPECT_EQ(backend->regions, (std::vector<RectInt>{{0, 0, 256, 256}}));

    scene.RunFrame(0);
    EXPECT_EQ(backend->regions.size(), 1u) << "nothing changed, nothing uploaded";

    // The two pixels are far apart, so they go up as two small regions, each at most 64 pixels a
    // side, rather than one that spans both.
    layer->SetPixel(70, 10, {200, 100, 50, 255});
    layer->SetPixel(200, 210, {1, 2, 3, 255});
    scene.RunFrame(0);
    ASSERT_EQ(backend->regions.size(), 3u);
    std::int64_t pixels = 0;
    // Region 0 is the first frame's whole upload, so the changes are 1 and 2.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_LE(backend->regions[i].width, 64);
        EXPECT_LE(backend->regions[i].height, 64);
        pixels += static_cast<std::int64_t>(backend->regions[i].width) * backend->regions[i].height;
    }
    EXPECT_EQ(backend->Stats().regionsUploaded, 3);
    EXPECT_EQ(backend->Stats().pixelsUploaded, 256 * 256 + pixels);
    EXPECT_EQ(backend->created.size(), 1u);
}

TEST_F(TextureUploadTest, AnUploadCarriesTheRegionsPixelsBottomRowFirst) {
    scene.RunFrame(0);
    layer->Fill({0, 0, 0, 0});
    // Takes away the whole-texture change that Fill left, so the two pixels below are all that the
    // next frame finds.
    layer->TakeDirtyRegions();
    layer->SetPixel(3, 3, {9, 9, 9, 255});
    layer->SetPixel(3, 4, {7, 7, 7, 255});
    scene.RunFrame(0);
    ASSERT_EQ(backend->regions.size(), 2u);
    const RectInt r = backend->regions[1];
    ASSERT_EQ(r, (RectInt{3, 3, 1, 2}));
    EXPECT_EQ(backend->lastPixels[0], 9);
    // The region is one pixel wide, so a row is 4 bytes and byte 4 starts the pixel above, at (3,
    // 4).
    EXPECT_EQ(backend->lastPixels[4], 7);
}

TEST_F(TextureUploadTest, AReleasedTextureIsFreedAtTheNextFrame) {
    scene.RunFrame(0);
    // The id is needed later to recognise the copy, when the texture itself is gone.
    const std::uint64_t id = layer->Id();
    part->sprite.reset();
    // The sprite and this pointer both hold the texture, so both must let go before it is
    // released.
    layer.reset();
    EXPECT_TRUE(backend->destroyed.empty());
    scene.RunFrame(0);
    EXPECT_EQ(backend->destroyed, std::vector<std::uint64_t>{id});
}

TEST_F(TextureUploadTest, ATextureNoFrameDrawsLosesItsCopyAndIsMadeWholeAgainWhenNextDrawn) {
    scene.RunFrame(0);
    const std::uint64_t id = layer->Id();
    part->GetObject().SetActive(false);
    scene.RunFrame(0);
    EXPECT_EQ(backend->destroyed, std::vector<std::uint64_t>{id});
    layer->SetPixel(4, 0, {9, 8, 7, 255}); // changed while nothing draws it
    scene.RunFrame(0);
    EXPECT_EQ(backend->destroyed.size(), 1u) << "freed once";

    part->GetObject().SetActive(true);
    scene.RunFrame(0);
    EXPECT_EQ(backend->created, (std::vector<std::uint64_t>{id, id}));
    ASSERT_EQ(backend->regions.back(), (RectInt{0, 0, 256, 256})) << "made again, whole";
    // Byte 16 is the red of pixel (4, 0), at 4 bytes a pixel.
    EXPECT_EQ(backend->lastPixels[16], 9) << "with what changed meanwhile";
    EXPECT_EQ(backend->shown.back(), (std::vector<RectInt>{{0, 0, 200, 100}})) << "and redrawn";
    scene.RunFrame(0);
    EXPECT_EQ(backend->regions.size(), 2u) << "then kept";
}

TEST_F(TextureUploadTest, TheCopiesOfTheFrameShownStayUntilAChangeComposedInStepsIsShown) {
    scene.RunFrame(0);
    part->GetObject().SetActive(false);
    AddSprite("Next", std::make_shared<RenderTexture>(16, 16), {0, 0, 0});
    backend->ComposeInSteps(2);
    // The limit of 8 frames keeps the test from hanging if composing never ends, and the check
    // after the loop then fails.
    for (int frame = 0; frame < 8 && backend->ComposingInSteps(); ++frame) {
        scene.RunFrame(0);
        EXPECT_TRUE(backend->destroyed.empty()) << "frame " << frame;
    }
    ASSERT_FALSE(backend->ComposingInSteps());
    // The old layer's copy goes in the first frame after the change is shown, since the frame on
    // the screen was made from it until then.
    scene.RunFrame(0);
    EXPECT_EQ(backend->destroyed, std::vector<std::uint64_t>{layer->Id()});
}

TEST_F(TextureUploadTest, ATextureOnlyACameraDrawsIntoItsTargetKeepsItsCopyWhileItDoes) {
    backend->drawsIntoTargets = true;
    auto aside = std::make_shared<RenderTexture>(32, 32);
    SpriteRenderer* asidePart = AddSprite("Aside", aside, {0, 0, 0});
    asidePart->GetObject().SetLayer(3);
    // The main camera skips layer 3 and the target camera draws nothing else, so the texture is
    // used through the target alone.
    camera->cullingMask = ~(1 << 3);
    Object* o = scene.CreateObject("Target Camera");
    o->GetTransform().SetLocalPosition({0, 0, -10});
    auto* targetCamera = o->AddComponent<Camera>();
    targetCamera->orthographicSize = 5;
    targetCamera->cullingMask = 1 << 3;
    targetCamera->targetTexture = std::make_shared<RenderTexture>(50, 25);
    for (int frame = 0; frame < 3; ++frame)
        scene.RunFrame(0);
    // One copy serves all three frames. Freeing it whenever the screen's camera does not draw it
    // would make this count 3.
    EXPECT_EQ(std::count(backend->created.begin(), backend->created.end(), aside->Id()), 1);
    EXPECT_TRUE(backend->destroyed.empty());

    o->SetActive(false);
    scene.RunFrame(0);
    EXPECT_EQ(backend->destroyed, std::vector<std::uint64_t>{aside->Id()});
}

TEST_F(TextureUploadTest, AnOffscreenBackendLeavesTheDirtyRegionsToTheScreensBackend) {
    scene.RunFrame(0);
    layer->SetPixel(5, 5, {255, 0, 0, 255});
    RenderTexture target(100, 50);
    // The backend refuses the target, so another one draws the changed layer. Had that used up the
    // change, the next screen frame would upload nothing.
    scene.GetSystem<Renderer>()->RenderCameraToTexture(*camera, target);
    scene.RunFrame(0);
    ASSERT_EQ(backend->regions.size(), 2u);
    EXPECT_EQ(backend->regions[1], (RectInt{5, 5, 1, 1}));
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

TEST_F(TextureUploadTest, FramesNobodyCapturesAreBuiltButNotDrawn) {
    Renderer& renderer = *scene.GetSystem<Renderer>();
    renderer.drawOnlyCapturedFrames = true;
    // The frame's batches are built as usual, but the backend is not asked to make any copy.
    scene.RunFrame(0);
    EXPECT_TRUE(backend->created.empty());
    EXPECT_EQ(renderer.LastFrame().Batches().size(), 1u);

    renderer.CaptureNextFrame();
    scene.RunFrame(0);
    EXPECT_EQ(backend->regions.size(), 1u);
    layer->SetPixel(1, 1, {});
    scene.RunFrame(0);
    EXPECT_EQ(backend->regions.size(), 1u) << "the change waits for the next drawn frame";

    const std::uint64_t id = layer->Id();
    part->sprite.reset();
    layer.reset();
    // This frame is not captured either, yet the copy is freed, so copies do not pile up while
    // nothing is drawn.
    scene.RunFrame(0);
    EXPECT_EQ(backend->destroyed, std::vector<std::uint64_t>{id}) << "released copies go without drawing";
}

TEST_F(TextureUploadTest, AChangeComposedInStepsIsShownOnlyOnceAllOfItIsComposed) {
    scene.RunFrame(0);
    ASSERT_EQ(backend->shown.size(), 1u);
    // Drops the first frame's regions, so the sum below counts just what the change composes.
    backend->cleared.clear();
    part->GetObject().GetTransform().SetPosition({0.3f, 0.1f, 0});
    backend->ComposeInSteps(3);
    int frames = 0;
    while (backend->ComposingInSteps() && frames < 10) {
        const std::size_t composed = backend->cleared.size();
        const int submitted = backend->submitted;
        scene.RunFrame(0);
        ++frames;
        // The first frame has been shown already, so the count stays at 1 until the last step and
        // then becomes 2.
        EXPECT_EQ(backend->shown.size(), backend->ComposingInSteps() ? 1u : 2u) << "frame " << frames;
        // A frame that composes a part without finishing must submit its work once. The one that
        // finishes goes through EndFrame instead and submits nothing here.
        const bool composedUnshown = backend->cleared.size() > composed && backend->ComposingInSteps();
        EXPECT_EQ(backend->submitted - submitted, composedUnshown ? 1 : 0)
            << "frame " << frames << ": a part composed and not shown is carried out in its own frame";
    }
    EXPECT_GE(frames, 2) << "the change is spread over frames";
    EXPECT_LE(frames, 6) << "at most twice the steps asked for";
    std::int64_t composed = 0;
    for (const RectInt region : backend->cleared)
        composed += static_cast<std::int64_t>(region.width) * region.height;
    std::int64_t shownPixels = 0;
    for (const RectInt region : backend->shown.back())
        shownPixels += static_cast<std::int64_t>(region.width) * region.height;
    // Equal areas mean that no pixel was composed twice over the steps and none was shown without
    // being composed.
    EXPECT_EQ(composed, shownPixels) << "what was composed is what is shown, each pixel once";
    scene.RunFrame(0);
    EXPECT_EQ(backend->shown.size(), 2u) << "nothing changed since";
}

// A backend whose uploads cost makes a new texture's copy and sends its pixels up a band a frame
// while a change is composed in steps, and composes nothing until the texture is all there. Making a
// copy is paid from the same share: one bigger than the share is made in a frame of its own.
TEST_F(TextureUploadTest, WhileComposingInStepsNewTexturesAreMadeAndGoUpInBandsBeforeAnythingIsComposed) {
    scene.RunFrame(0);
    // The share is 102400 bytes, while the sheet's copy takes 256 * 256 * 4 = 262144. It exceeds
    // the share, so the first frame makes the copy and sends no pixels.
    backend->stepUploadBytes = 256 * 4 * 100; // a hundred rows of a sheet a frame
    auto sheet = std::make_shared<RenderTexture>(256, 256);
    sheet->Fill({200, 10, 10, 255});
    AddSprite("Sheet", sheet, {0.5f, 0, 0}, 1);
    auto icon = std::make_shared<RenderTexture>(16, 16);
    AddSprite("Icon", icon, {-0.5f, 0, 0}, 2);
    backend->created.clear();
    backend->regions.clear();
    backend->cleared.clear();
    backend->ComposeInSteps(2);
    struct Expected {
        std::vector<std::uint64_t> made;
        std::vector<RectInt> uploaded;
    };
    // In the last frame the sheet's 56 remaining rows take 57344 bytes. The icon needs 1024 to be
    // made and 1024 to be sent, so it fits in what is left.
    const Expected frames[] = {
        {{sheet->Id()}, {}},
        {{}, {{0, 0, 256, 100}}},
        {{}, {{0, 100, 256, 100}}},
        {{icon->Id()}, {{0, 200, 256, 56}, {0, 0, 16, 16}}}, // all up: composing starts
    };
    for (const Expected& expected : frames) {
        // The records keep growing, so their lengths before the frame mark where its own entries
        // begin.
        const std::size_t made = backend->created.size(), uploaded = backend->regions.size();
        scene.RunFrame(0);
        // The loop runs by reference over the array, so the distance from its start is the frame's
        // number.
        const int frame = static_cast<int>(&expected - frames);
        EXPECT_EQ(std::vector<std::uint64_t>(backend->created.begin() + made, backend->created.end()),
                  expected.made)
            << "frame " << frame;
        EXPECT_EQ(std::vector<RectInt>(backend->regions.begin() + uploaded, backend->regions.end()),
                  expected.uploaded)
            << "frame " << frame;
        // Nothing may be composed in the first three frames, and something must be in the last,
        // once every pixel is up.
        EXPECT_EQ(backend->cleared.empty(), &expected != std::end(frames) - 1) << "frame " << frame;
    }
    for (int frame = 0; frame < 6 && backend->ComposingInSteps(); ++frame)
        scene.RunFrame(0);
    EXPECT_FALSE(backend->ComposingInSteps());
    EXPECT_EQ(backend->shown.size(), 2u) << "shown once, whole";
}

} // namespace
} // namespace engine::test
