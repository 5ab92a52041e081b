#include "engine/core/Random.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace engine::test {
namespace {

constexpr int Width = 320;
constexpr int Height = 200;

// What a frame shows: quads of every kind a backend draws differently (pixel for pixel, stretched
// with either filter, mirrored, turned, flat, clipped, tinted, additive).
struct Item {
    int texture = -1; // index into the textures, -1: flat colour
    Vector2 position;
    Vector2 size;
    float angle = 0;
    bool mirrored = false;
    Color color = Color::White();
    std::optional<RectInt> clip;
    BlendMode blend = BlendMode::Alpha;
};

// The same pictures twice, one set per backend: each backend takes the dirty regions of its own.
struct Pictures {
    std::vector<std::shared_ptr<TextureBase>> textures;
    std::shared_ptr<RenderTexture> layer; // textures[0], painted on as the frames go
};

Pictures MakePictures() {
    Pictures p;
    std::mt19937 random(5);
    auto image = [&](int w, int h) {
        Image i(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                i.SetPixel(x, y,
                           {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(x * 9),
                            static_cast<std::uint8_t>(y * 7),
                            static_cast<std::uint8_t>(random() % 2 ? 255 : random())});
        return i;
    };
    p.layer = std::make_shared<RenderTexture>(image(90, 70));
    p.textures.push_back(p.layer);
    p.textures.push_back(std::make_shared<Texture>(image(4, 64))); // a sky stretched wide
    auto point = std::make_shared<Texture>(image(33, 21));
    point->filterMode = FilterMode::Point;
    p.textures.push_back(point);
    p.textures.push_back(std::make_shared<Texture>(image(40, 40)));
    return p;
}

Item Upright(int texture, Vector2 position, Vector2 size) {
    Item item;
    item.texture = texture;
    item.position = position;
    item.size = size;
    return item;
}

void Emit(DrawList& list, const Item& item, const Pictures& pictures) {
    const TextureBase* texture = item.texture < 0 ? nullptr : pictures.textures[item.texture].get();
    const float c = std::cos(item.angle), s = std::sin(item.angle);
    std::array<Vector2, 4> corners;
    const Vector2 offsets[] = {{0, 0}, {item.size.x, 0}, item.size, {0, item.size.y}};
    for (int i = 0; i < 4; ++i)
        corners[i] =
            item.position + Vector2{offsets[i].x * c - offsets[i].y * s, offsets[i].x * s + offsets[i].y * c};
    std::array<Vector2, 4> uvs{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
    if (item.mirrored)
        std::swap(uvs[0], uvs[1]), std::swap(uvs[2], uvs[3]);
    list.Begin(texture, item.clip, item.blend).AddQuad(corners, uvs, item.color);
}

int DifferingPixels(const Image& a, const Image& b) {
    int differing = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            differing += a.GetPixel(x, y) != b.GetPixel(x, y);
    return differing;
}

Item RandomItem(std::mt19937& random) {
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    Item item;
    item.texture = static_cast<int>(random() % 5) - 1;
    item.position = {uniform(-40, Width - 20), uniform(-30, Height - 20)};
    item.size = {uniform(8, 200), uniform(8, 140)};
    if (random() % 3 == 0 && item.texture > 0) // pixel for pixel
        item.size = {static_cast<float>(item.texture == 2 ? 33 : 40),
                     static_cast<float>(item.texture == 2 ? 21 : 40)},
        item.position = {std::round(item.position.x), std::round(item.position.y)};
    item.angle = random() % 5 == 0 ? uniform(-0.6f, 0.6f) : 0;
    item.mirrored = random() % 4 == 0;
    item.color = random() % 3 == 0 ? Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0.2f, 1)}
                                   : Color::White();
    if (random() % 4 == 0)
        item.clip = RectInt{static_cast<int>(uniform(0, 200)), static_cast<int>(uniform(0, 120)), 90, 60};
    item.blend = random() % 6 == 0 ? BlendMode::Additive : BlendMode::Alpha;
    return item;
}

// Filtered as a frame at rest is, and with the quick stretches of a pinch's frames.
TEST(DamageComposition, AFrameRedrawnByItsDamageEqualsAWholeRedrawOverRandomChanges) {
    for (const bool quick : {false, true}) {
        SCOPED_TRACE(quick ? "quick stretches" : "filtered");
        std::mt19937 random(20260);
        Pictures composed = MakePictures(), whole = MakePictures();
        auto damaged = RenderBackend::CreateSoftware(Width, Height);
        auto full = RenderBackend::CreateSoftware(Width, Height);
        full->composeByDamage = false;
        damaged->quickStretches = full->quickStretches = quick;
        std::vector<Item> items;
        for (int i = 0; i < 12; ++i)
            items.push_back(RandomItem(random));
        items[0] = Upright(0, {60.3f, 40.6f}, {150, 117}); // the painted layer, stretched
        for (int frame = 0; frame < 120; ++frame) {
            switch (random() % 7) {
            case 0: // nothing changes
                break;
            case 1: // paint a few pixels, as a stroke does
                for (int k = 0; k < 6; ++k) {
                    const int x = static_cast<int>(random() % 90), y = static_cast<int>(random() % 70);
                    const Rgba8 colour{static_cast<std::uint8_t>(random()), 40, 200, 255};
                    composed.layer->SetPixel(x, y, colour);
                    whole.layer->SetPixel(x, y, colour);
                }
                break;
            case 2: // one moves
                items[1 + random() % (items.size() - 1)].position += Vector2{3.7f, -2.2f};
                break;
            case 3: // one appears
                items.insert(items.begin() + static_cast<std::ptrdiff_t>(1 + random() % items.size()),
                             RandomItem(random));
                break;
            case 4: // one goes
                if (items.size() > 3)
                    items.erase(items.begin() +
                                static_cast<std::ptrdiff_t>(1 + random() % (items.size() - 1)));
                break;
            case 5: // two swap places in the order
                std::swap(items[1 + random() % (items.size() - 1)], items[1 + random() % (items.size() - 1)]);
                break;
            default: // one fades
                items[1 + random() % (items.size() - 1)].color.a *= 0.7f;
                break;
            }
            DrawList forComposed, forWhole;
            for (const Item& item : items) {
                Emit(forComposed, item, composed);
                Emit(forWhole, item, whole);
            }
            Image a, b;
            damaged->Render(forComposed, {0.1f, 0.2f, 0.3f, 1}, &a);
            full->Render(forWhole, {0.1f, 0.2f, 0.3f, 1}, &b);
            ASSERT_EQ(a.Width(), b.Width());
            ASSERT_EQ(DifferingPixels(a, b), 0) << "frame " << frame;
        }
        EXPECT_LT(damaged->Stats().pixelsComposed, full->Stats().pixelsComposed / 3);
    }
}

// Neither the copy for triangles (turned) nor the whole one (pixel for pixel) outlives the frames
// that show its texture.
TEST(DamageComposition, APictureLeftOffFramesWhileItChangedShowsItsNewPixelsWhenItComesBack) {
    for (const float angle : {0.4f, 0.0f}) {
        SCOPED_TRACE(angle == 0 ? "pixel for pixel" : "turned");
        Pictures composed = MakePictures(), whole = MakePictures();
        auto damaged = RenderBackend::CreateSoftware(Width, Height);
        auto full = RenderBackend::CreateSoftware(Width, Height);
        full->composeByDamage = false;
        Item shown = Upright(0, {120, 30}, {90, 70});
        shown.angle = angle;
        const Item background = Upright(1, {0, 0}, {Width, Height});
        auto frame = [&](bool withShown) {
            DrawList forComposed, forWhole;
            for (const Item* item : {&background, static_cast<const Item*>(&shown)})
                if (item != &shown || withShown) {
                    Emit(forComposed, *item, composed);
                    Emit(forWhole, *item, whole);
                }
            Image a, b;
            damaged->Render(forComposed, Color::Black(), &a);
            full->Render(forWhole, Color::Black(), &b);
            return a == b;
        };
        EXPECT_TRUE(frame(true));
        EXPECT_TRUE(frame(false)) << "no screen shows the picture: its copies go";
        for (int x = 0; x < 90; ++x)
            for (Pictures* pictures : {&composed, &whole})
                pictures->layer->SetPixel(x, 35, {255, 0, 0, 255});
        EXPECT_TRUE(frame(false));
        EXPECT_TRUE(frame(true)) << "the picture comes back with the line painted while it was away";
    }
}

// A texture shown only stretched has no whole copy of its pixels; the one made when it is first
// drawn pixel for pixel or turned holds its pixels as they are then, and follows it from there.
TEST(DamageComposition, ALayerShownOnlyStretchedWhilePaintedShowsItsPixelsWhenFirstDrawnUnscaledOrTurned) {
    Pictures kept = MakePictures();
    auto backend = RenderBackend::CreateSoftware(Width, Height);
    Item turned = Upright(0, {200, 100}, {90, 70});
    turned.angle = 0.5f;
    const std::vector<Item> stretched{Upright(1, {0, 0}, {Width, Height}), Upright(0, {10, 10}, {150, 117})};
    std::vector<Item> unscaled = stretched;
    unscaled.push_back(Upright(0, {170, 20}, {90, 70}));
    unscaled.push_back(turned);
    auto paint = [&kept](int row, Rgba8 colour) {
        for (int x = 0; x < 90; x += 2)
            kept.layer->SetPixel(x, row, colour);
    };
    auto frame = [&](const std::vector<Item>& items) {
        DrawList list, freshList;
        Pictures now = MakePictures();
        now.layer->CopyFrom(*kept.layer);
        for (const Item& item : items) {
            Emit(list, item, kept);
            Emit(freshList, item, now);
        }
        Image shown, fresh;
        backend->Render(list, Color::Black(), &shown);
        RenderBackend::CreateSoftware(Width, Height)->Render(freshList, Color::Black(), &fresh);
        return DifferingPixels(shown, fresh);
    };
    EXPECT_EQ(frame(stretched), 0);
    paint(20, {255, 0, 0, 255});
    EXPECT_EQ(frame(stretched), 0);
    paint(40, {0, 255, 0, 255});
    EXPECT_EQ(frame(unscaled), 0) << "first drawn unscaled and turned after two strokes";
    paint(60, {0, 0, 255, 255});
    EXPECT_EQ(frame(unscaled), 0) << "a stroke after the whole copy was made";
}

// A change of screen composed in steps: each frame composes at most its share, the parts composed
// are drawn again when what they show changes before the end, and the frame at the end, or one read
// back on the way, is the whole redraw's.
TEST(DamageComposition, AChangeComposedInStepsEndsAsTheWholeRedrawOfTheLatestFrame) {
    for (const bool readBackOnTheWay : {false, true}) {
        SCOPED_TRACE(readBackOnTheWay);
        Pictures composed = MakePictures(), whole = MakePictures();
        auto stepped = RenderBackend::CreateSoftware(Width, Height);
        auto full = RenderBackend::CreateSoftware(Width, Height);
        full->composeByDamage = false;
        std::vector<Item> items{Upright(3, {0, 0}, {Width, Height})};
        auto render = [&](bool capture) {
            DrawList forStepped, forWhole;
            for (const Item& item : items) {
                Emit(forStepped, item, composed);
                Emit(forWhole, item, whole);
            }
            Image a, b;
            stepped->Render(forStepped, Color::Black(), capture ? &a : nullptr);
            full->Render(forWhole, Color::Black(), &b);
            return capture ? DifferingPixels(a, b) : -1;
        };
        render(false);
        // The next screen: the stretched layer over a sky, and a turned picture.
        items = {Upright(1, {0, 0}, {Width, Height}), Upright(0, {30.5f, 12.2f}, {250, 170})};
        Item turned = Upright(2, {200, 100}, {33, 21});
        turned.angle = 0.3f;
        items.push_back(turned);
        stepped->ComposeInSteps(4);
        const std::int64_t before = stepped->Stats().pixelsComposed;
        render(false);
        EXPECT_EQ(stepped->Stats().pixelsComposed, before) << "the frame that asks composes none of it";
        render(false);
        EXPECT_TRUE(stepped->ComposingInSteps());
        EXPECT_GT(stepped->Stats().pixelsComposed, before);
        EXPECT_LE(stepped->Stats().pixelsComposed - before, Width * Height / 4 + Width);
        // Changes in the part composed first (the bottom rows) and in parts still to come.
        items[2].position += Vector2{-150, -90};
        composed.layer->SetPixel(5, 5, {255, 0, 0, 255});
        whole.layer->SetPixel(5, 5, {255, 0, 0, 255});
        if (readBackOnTheWay) {
            EXPECT_EQ(render(true), 0);
            EXPECT_FALSE(stepped->ComposingInSteps()) << "a frame read back is composed whole";
            continue;
        }
        int frames = 2;
        while (stepped->ComposingInSteps() && frames < 20) {
            render(false);
            ++frames;
        }
        EXPECT_FALSE(stepped->ComposingInSteps());
        EXPECT_GE(frames, 5);
        EXPECT_LE(frames, 9);
        EXPECT_EQ(render(true), 0);
    }
}

TEST(DamageComposition, AMagnifiedLayerRedrawnByItsDamageEqualsAWholeRedraw) {
    // The painted layer at 3 × and 7 ×, as a zoomed page shows it, mostly off the frame.
    for (const float magnification : {3.0f, 7.0f}) {
        SCOPED_TRACE(magnification);
        std::mt19937 random(77);
        Pictures composed = MakePictures(), whole = MakePictures();
        auto damaged = RenderBackend::CreateSoftware(Width, Height);
        auto full = RenderBackend::CreateSoftware(Width, Height);
        full->composeByDamage = false;
        const std::vector<Item> items{
            Upright(1, {0, 0}, {Width, Height}),
            Upright(0, {-150.4f, -90.7f}, {90 * magnification, 70 * magnification})};
        for (int frame = 0; frame < 40; ++frame) {
            for (int k = 0; k < 3; ++k) {
                const int x = static_cast<int>(random() % 90), y = static_cast<int>(random() % 70);
                const Rgba8 colour{static_cast<std::uint8_t>(random()), 40, 200, 255};
                composed.layer->SetPixel(x, y, colour);
                whole.layer->SetPixel(x, y, colour);
            }
            DrawList forComposed, forWhole;
            for (const Item& item : items) {
                Emit(forComposed, item, composed);
                Emit(forWhole, item, whole);
            }
            Image a, b;
            damaged->Render(forComposed, Color::Black(), &a);
            full->Render(forWhole, Color::Black(), &b);
            ASSERT_EQ(DifferingPixels(a, b), 0) << "frame " << frame;
        }
        EXPECT_LE(damaged->Stats().pixelsComposed, full->Stats().pixelsComposed / 2);
    }
}

// A pinch's frames are drawn with quick stretches, each at a new magnification; the frame after it
// shows every picture filtered as a whole redraw does, though its batches are those of the last quick
// one. The stroke painted during the pinch is there too.
TEST(DamageComposition, AfterQuickStretchesTheFrameIsTheWholeRedrawOfTheSameList) {
    Pictures composed = MakePictures(), whole = MakePictures();
    auto damaged = RenderBackend::CreateSoftware(Width, Height);
    auto full = RenderBackend::CreateSoftware(Width, Height);
    full->composeByDamage = false;
    auto frame = [&](float magnification, bool quick) {
        damaged->quickStretches = quick;
        DrawList forComposed, forWhole;
        for (const Item& item : {Upright(1, {0, 0}, {Width, Height}),
                                 Upright(0, {20.3f, 10.6f}, {90 * magnification, 70 * magnification})}) {
            Emit(forComposed, item, composed);
            Emit(forWhole, item, whole);
        }
        Image a, b;
        damaged->Render(forComposed, Color::Black(), &a);
        full->Render(forWhole, Color::Black(), &b);
        return DifferingPixels(a, b);
    };
    ASSERT_EQ(frame(1.5f, false), 0);
    int differing = 0;
    for (int step = 1; step <= 5; ++step) {
        for (Pictures* pictures : {&composed, &whole})
            pictures->layer->SetPixel(10 * step, 30, {255, 0, 0, 255});
        differing += frame(1.5f + 0.2f * static_cast<float>(step), true);
    }
    EXPECT_GT(differing, 0) << "the quick frames sample the nearest texel";
    EXPECT_EQ(frame(2.5f, false), 0);
    EXPECT_EQ(frame(2.5f, false), 0);
}

// The filtered redraw after a pinch is spread over frames that each compose a part of the screen, the
// last quick frame shown meanwhile; once it is all composed the frame is the whole redraw. A new pinch
// draws what is left at once.
TEST(DamageComposition, TheRedrawAfterQuickStretchesIsComposedAPartAtATime) {
    Pictures composed = MakePictures(), whole = MakePictures();
    auto damaged = RenderBackend::CreateSoftware(Width, Height);
    auto full = RenderBackend::CreateSoftware(Width, Height);
    full->composeByDamage = false;
    auto list = [](const Pictures& pictures, float magnification) {
        DrawList drawn;
        for (const Item& item : {Upright(1, {0, 0}, {Width, Height}),
                                 Upright(0, {20.3f, 10.6f}, {90 * magnification, 70 * magnification})})
            Emit(drawn, item, pictures);
        return drawn;
    };
    damaged->quickStretches = true;
    for (int step = 1; step <= 3; ++step)
        damaged->Render(list(composed, 1.5f + 0.2f * static_cast<float>(step)), Color::Black());
    damaged->quickStretches = false;
    int frames = 0;
    std::int64_t most = 0;
    do {
        const std::int64_t before = damaged->Stats().pixelsComposed;
        damaged->Render(list(composed, 2.1f), Color::Black());
        most = std::max(most, damaged->Stats().pixelsComposed - before);
        ++frames;
    } while (damaged->ComposingInSteps() && frames < 100);
    EXPECT_GT(frames, 2);
    EXPECT_LE(frames, 13);
    EXPECT_LE(most, Width * Height / 4);
    Image a, b;
    damaged->Render(list(composed, 2.1f), Color::Black(), &a);
    full->Render(list(whole, 2.1f), Color::Black(), &b);
    EXPECT_EQ(DifferingPixels(a, b), 0);

    // A pinch that begins again while the redraw is composed does not wait for it.
    damaged->quickStretches = true;
    damaged->Render(list(composed, 2.3f), Color::Black());
    damaged->quickStretches = false;
    damaged->Render(list(composed, 2.3f), Color::Black());
    damaged->Render(list(composed, 2.3f), Color::Black());
    ASSERT_TRUE(damaged->ComposingInSteps());
    damaged->quickStretches = true;
    const std::int64_t before = damaged->Stats().pixelsComposed;
    damaged->Render(list(composed, 2.5f), Color::Black());
    EXPECT_FALSE(damaged->ComposingInSteps());
    EXPECT_EQ(damaged->Stats().pixelsComposed - before, Width * Height);
}

TEST(DamageComposition, NothingIsDrawnWhenNothingChangedAndAStrokeRedrawsOnlyWhatItTouched) {
    Pictures pictures = MakePictures();
    auto backend = RenderBackend::CreateSoftware(Width, Height);
    DrawList list;
    Emit(list, Upright(1, {0, 0}, {Width, Height}), pictures); // the background
    Emit(list, Upright(0, {50, 20}, {180, 140}), pictures);    // the page, twice its pixels
    backend->Render(list, Color::Black());
    const RenderBackend::BackendStats first = backend->Stats();
    EXPECT_EQ(first.pixelsComposed, Width * Height);

    backend->Render(list, Color::Black());
    EXPECT_EQ(backend->Stats().framesRendered, 2);
    EXPECT_EQ(backend->Stats().framesComposed, 1) << "an unchanged frame draws nothing";
    EXPECT_EQ(backend->Stats().pixelsComposed, first.pixelsComposed);

    pictures.layer->SetPixel(45, 35, {255, 0, 0, 255});
    backend->Render(list, Color::Black());
    const std::int64_t stroke = backend->Stats().pixelsComposed - first.pixelsComposed;
    EXPECT_GT(stroke, 0);
    EXPECT_LE(stroke, 10 * 10) << "one texel, shown 2 × 2, with the filter's margin";
}

} // namespace
} // namespace engine::test
