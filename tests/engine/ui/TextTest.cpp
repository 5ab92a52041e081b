/*
 * Checks text that is rendered into a texture and then drawn as a tinted quad. The tests change
 * the label, let a frame pass and look at the resulting texture: its pixels, its size, or its id,
 * which tells whether it was rendered again. Wrapping, the screen's scale and the size reported to
 * the layout are tested by comparing heights and widths with rough bounds, so that they do not
 * hang on the font's exact metrics. A font that cannot be loaded must leave no texture and one
 * warning.
 */
#include "engine/ui/Text.h"

#include "UIScene.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/support/LogCapture.h"

#include <string>

using namespace engine;
using namespace engine::testing;

namespace {

const std::string FontFile = std::string(TINTWELL_ASSETS_DIR) + "/fonts/ComicNeue-Regular.otf";

class TextTest : public UIScene {
protected:
    TextTest() : label(*Element("Label", {100, 100, 400, 100}).GetObject().AddComponent<Text>()) {
        label.SetFontFile(FontFile);
        label.SetFontSize(32);
        label.SetText("Four, Two");
    }

    // Changes to the label show up only after a frame, so tests fetch the texture through here.
    // The result is null when nothing could be rendered, and the pointer should not be kept across
    // another call.
    const Texture* Drawn() {
        Frames();
        return label.RenderedTexture();
    }

    Text& label;
};

TEST_F(TextTest, ItRendersWhiteGlyphsTintedByItsColour) {
    label.color = {1, 0, 0, 1};
    const Texture* texture = Drawn();
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->Width(), 32);
    EXPECT_GE(texture->Height(), 32);
    // Looks for one fully opaque white pixel. The label is red by now, so white here shows that
    // the colour is left out of the texture; the batch's vertices carry it instead.
    bool inked = false;
    for (int y = 0; y < texture->Height() && !inked; ++y)
        for (int x = 0; x < texture->Width() && !inked; ++x) {
            Rgba8 p = texture->Pixels().GetPixel(x, y);
            inked = p.a == 255 && p.r == 255 && p.g == 255 && p.b == 255;
        }
    EXPECT_TRUE(inked);
    ASSERT_FALSE(LastFrame().Batches().empty());
    const DrawBatch& batch = LastFrame().Batches().back();
    EXPECT_EQ(batch.texture, texture);
    EXPECT_EQ(batch.vertices.at(0).color, (Color{1, 0, 0, 1}));
}

TEST_F(TextTest, ItRendersAgainOnlyWhenTheTextSizeOrWidthChange) {
    // A texture that is rendered again is released, so sizes are read before the next draw.
    const Texture* first = Drawn();
    const auto firstId = first->Id();
    const int firstWidth = first->Width();
    label.color = {0, 0, 1, 1};
    // A new colour must keep the same texture. Each later step changes one thing, the text, the
    // font size or the width, and expects a new id.
    EXPECT_EQ(Drawn()->Id(), firstId);
    label.SetText("Four, Two, Seven");
    const Texture* second = Drawn();
    EXPECT_NE(second->Id(), firstId);
    EXPECT_GT(second->Width(), firstWidth);
    const auto secondId = second->Id();
    const int secondHeight = second->Height();
    label.SetFontSize(40);
    const Texture* third = Drawn();
    EXPECT_NE(third->Id(), secondId);
    EXPECT_GT(third->Height(), secondHeight);
    const auto thirdId = third->Id();
    label.GetRectTransform().SetSizeDelta({200, 100});
    EXPECT_NE(Drawn()->Id(), thirdId);
}

TEST_F(TextTest, ItWrapsAtItsWidthAndRendersAtTheScreensResolution) {
    label.SetText("Zero, Four, Two, Seven, Nine, One");
    // Unwrapped text runs past its 400-wide rect, and its single line gives the height that the
    // wrapped results are measured against.
    label.SetWrap(false);
    int oneLine = Drawn()->Height();
    EXPECT_GT(Drawn()->Width(), 400);
    label.SetWrap(true);
    label.GetRectTransform().SetSizeDelta({150, 100});
    EXPECT_GT(Drawn()->Height(), 2 * oneLine);
    EXPECT_LE(Drawn()->Width(), 150);

    Screen::Of(scene).SetSize(2560, 1600); // no scaler: canvas units stay pixels, so make one
    canvas->GetObject().AddComponent<CanvasScaler>();
    // The wrapped text was already more than two lines high, and at double the resolution the same
    // wrapping takes more than four times the single line's pixels.
    EXPECT_GT(Drawn()->Height(), 4 * oneLine);
}

// The rect is 150 x 10, so neither preferred size can come from it: the width is that of the
// unbroken line, and a height above 64 means more than two lines at font size 32.
TEST_F(TextTest, ItsPreferredSizeIsItsUnwrappedWidthAndWrappedHeight) {
    label.SetText("Zero, Four, Two, Seven, Nine, One");
    label.GetRectTransform().SetSizeDelta({150, 10});
    label.CalculateLayoutInput(RectAxis::Horizontal);
    label.CalculateLayoutInput(RectAxis::Vertical);
    EXPECT_GT(label.PreferredSize(RectAxis::Horizontal), 150);
    EXPECT_GT(label.PreferredSize(RectAxis::Vertical), 64);
}

TEST_F(TextTest, AMissingFontIsReportedOnceAndDrawsNothing) {
    engine::test::LogCapture log;
    label.SetFontFile(std::string(TINTWELL_ASSETS_DIR) + "/fonts/NoSuchFont.ttf");
    EXPECT_EQ(Drawn(), nullptr);
    // New text asks for another rendering with the same bad font, which must not add a second
    // warning.
    label.SetText("Other");
    EXPECT_EQ(Drawn(), nullptr);
    // Fatal, because the next line reads the first entry of the log.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_NE(log.Lines()[0].message.find("NoSuchFont.ttf"), std::string::npos);
}

} // namespace
