/*
 * Fills a colours palette from a brush's colour set and checks selection, highlights, scrolling
 * and what is stored on the brush. PopulatePalette comes first, since it makes the items and names
 * the brush that receives the choice. An asynchronous selection completes at the end of a frame,
 * and its visuals follow one frame later, so the tests run frames between the call and the checks.
 * Clicks on items raise their events at once. The events are collected in a log as text to compare
 * their order.
 */
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "kit/palettes/ColorsPaletteBuilder.h"
#include "kit/palettes/ColorsPaletteController.h"
#include "tests/src/painting/RecordingBrush.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tintwell {
namespace {

// Each entry gets its own icon, so icons can be matched by pointer. The icon is 8 by 6 and not
// square, so swapped sides would show in the sprite's rectangle. Red is the index divided by the
// count, which makes entry 0 the same colour in a set of whatever size.
std::shared_ptr<ColorsAsset> Set(int count, bool circular) {
    auto set = std::make_shared<ColorsAsset>();
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_shared<ColorDescriptor>();
        entry->colorIcon = std::make_shared<engine::Texture>(engine::Image(8, 6, {200, 40, 40, 255}));
        entry->colorIconIsCircular = circular;
        entry->color = {static_cast<float>(i) / static_cast<float>(count), 0.5f, 0.2f, 1};
        set->colors.push_back(entry);
    }
    return set;
}

class ColorsPaletteTest : public ::testing::Test {
protected:
    ColorsPaletteTest() {
        scene.GetTime().fixedStep = 1.0f / 60;
        canvas.GetObject().AddComponent<engine::Canvas>();
        auto& area = engine::RectTransform::Create(scene, "PaletteArea", &canvas.GetObject());
        area.SetSizeDelta({220, 500});
        ColorsPaletteLayout layout;
        // The pop starts at 0.7 and lasts 0.25 seconds, which is 15 frames at the fixed step of
        // 1/60. It does not play on enable, so a changed scale comes from a selection.
        auto pop = std::make_shared<AnimationAsset>();
        pop->animateOnEnable = false;
        pop->scaleFromValue = 0.7f;
        pop->scaleDuration = 0.25f;
        layout.selectionAnimation = pop;
        palette = &BuildColorsPalette(area, layout);
        palette->onItemSelected.AddListener(
            [this](PaletteColorItem* item) { log.push_back("selected " + Name(item)); });
        palette->onItemDeSelected.AddListener(
            [this](PaletteColorItem* item) { log.push_back("deselected " + Name(item)); });
    }

    // Each brush gets its own paint asset, where its preferred colour is stored, but several
    // brushes may share one colour set. That lets a test move the palette from one brush to
    // another without changing its colours.
    RecordingBrush& Brush(std::shared_ptr<ColorsAsset> set) {
        auto* brush = scene.CreateObject("Brush")->AddComponent<RecordingBrush>();
        brush->brushAsset = std::make_shared<PaintBrushAsset>();
        brush->brushAsset->colorsAsset = std::move(set);
        return *brush;
    }
    static std::string Name(PaletteColorItem* item) { return item ? item->GetObject().Name() : "none"; }
    PaletteColorItem& Item(std::size_t i) { return *palette->Children().at(i).Get(); }
    // Selects and runs the one frame the task waits for, then returns whether the given entry was
    // found in the palette. A result of false can still mean that a colour was selected, as the
    // first one is the fallback. Highlight and animation are not updated yet when this returns;
    // they need another frame.
    bool Select(std::shared_ptr<ColorDescriptor> entry) {
        engine::Task<bool> selection = palette->SelectPaletteColorAsync(std::move(entry));
        EXPECT_FALSE(selection.IsDone()) << "it waits for the end of the frame";
        scene.RunFrame(0);
        EXPECT_TRUE(selection.IsDone());
        return selection.Result();
    }

    // Declared before canvas because the canvas is created in it during initialization.
    engine::Scene scene;
    engine::RectTransform& canvas = engine::RectTransform::Create(scene, "Canvas");
    ColorsPaletteController* palette = nullptr;
    std::vector<std::string> log;
};

TEST_F(ColorsPaletteTest, PopulatingBuildsOneNamedItemPerEntryInSetOrder) {
    auto set = Set(3, true);
    palette->PopulatePalette(&Brush(set), true);
    ASSERT_EQ(palette->Children().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        PaletteColorItem& item = Item(i);
        EXPECT_EQ(item.GetObject().Name(), "Color" + std::to_string(i));
        EXPECT_EQ(item.colorDescriptor, set->colors[i]);
        // Populating alone selects nothing and lights nothing; that takes a selection call or a
        // click.
        EXPECT_FALSE(item.IsSelected);
        EXPECT_FALSE(item.circularHighlight->Enabled());
        EXPECT_FALSE(item.rectangularHighlight->Enabled());
        auto* icon = item.GetObject().GetComponent<engine::UIImage>();
        ASSERT_TRUE(icon->sprite);
        EXPECT_EQ(icon->sprite->GetTexture(), set->colors[i]->colorIcon);
        EXPECT_EQ(icon->sprite->TextureRect(), (engine::RectInt{0, 0, 8, 6}));
    }
}

struct ChoiceCase {
    const char* name;
    // A value of 0 or more is an index into the brush's own set.
    int entry; // -1: none, -2: an entry of another set
    bool found;
    // Index of the item that ends up selected, which is 0 whenever the entry is not found.
    int selected;
};

class ColorsPaletteChoiceTest : public ColorsPaletteTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ColorsPaletteChoiceTest, SelectsTheGivenEntryOrTheFirstAndStoresItOnTheBrush) {
    auto set = Set(4, true);
    RecordingBrush& brush = Brush(set);
    palette->PopulatePalette(&brush, true);
    std::shared_ptr<ColorDescriptor> asked;
    // Without an entry the pointer stays null. The entry from the other set has the very colour of
    // entry 0 here, as both have red 0, and yet it counts as not found: entries are matched by
    // identity, not by colour.
    if (GetParam().entry >= 0)
        asked = set->colors[static_cast<std::size_t>(GetParam().entry)];
    else if (GetParam().entry == -2)
        asked = Set(1, true)->colors[0];
    EXPECT_EQ(Select(asked), GetParam().found);
    PaletteColorItem& chosen = Item(static_cast<std::size_t>(GetParam().selected));
    EXPECT_TRUE(chosen.IsSelected);
    EXPECT_EQ(palette->CurrentSelectedItem(), &chosen);
    // The fallback is stored on the brush too, so after a selection the brush and the palette
    // agree even when the request failed.
    EXPECT_EQ(brush.brushAsset->PrefferedStrokeColor(), chosen.colorDescriptor);
    EXPECT_EQ(log, std::vector<std::string>{"selected " + chosen.GetObject().Name()});
}

INSTANTIATE_TEST_SUITE_P(Choices, ColorsPaletteChoiceTest,
                         ::testing::Values(ChoiceCase{"InThePalette", 2, true, 2},
                                           ChoiceCase{"None", -1, false, 0},
                                           ChoiceCase{"FromAnotherSet", -2, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HighlightCase {
    const char* name;
    bool circular;
    bool circularLit;
    bool rectangularLit;
};

class ColorsPaletteHighlightTest : public ColorsPaletteTest,
                                   public ::testing::WithParamInterface<HighlightCase> {};

// The shape comes from the colour entry's flag and not from the icon's pixels, which are the same
// in both cases.
TEST_P(ColorsPaletteHighlightTest, TheSelectedItemLightsTheHighlightOfItsIconsShape) {
    auto set = Set(2, GetParam().circular);
    palette->PopulatePalette(&Brush(set), true);
    Select(set->colors[0]);
    scene.RunFrame(0); // the visuals follow at the end of the frame after the selection
    EXPECT_EQ(Item(0).circularHighlight->Enabled(), GetParam().circularLit);
    EXPECT_EQ(Item(0).rectangularHighlight->Enabled(), GetParam().rectangularLit);
    Select(set->colors[1]);
    // Needed for the same reason as above: the old item keeps its highlight until the visuals
    // catch up.
    scene.RunFrame(0);
    EXPECT_FALSE(Item(0).circularHighlight->Enabled()) << "a deselected item shows no highlight";
    EXPECT_FALSE(Item(0).rectangularHighlight->Enabled());
    EXPECT_EQ(Item(1).circularHighlight->Enabled(), GetParam().circularLit);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColorsPaletteHighlightTest,
                         ::testing::Values(HighlightCase{"Circular", true, true, false},
                                           HighlightCase{"Square", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorsPaletteTest, TappingTheSelectedColourSelectsItAgain) {
    auto set = Set(3, true);
    palette->PopulatePalette(&Brush(set), true);
    Select(set->colors[1]);
    log.clear();
    Item(1).button->onClick.Invoke();
    // The item is selected again without a deselected event before it, so a listener may get the
    // same item twice in a row.
    EXPECT_EQ(log, std::vector<std::string>{"selected Color1"});
    Item(2).button->onClick.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"selected Color1", "deselected Color1", "selected Color2"}));
}

TEST_F(ColorsPaletteTest, RetargetingKeepsTheItemsAndStoresLaterChoicesOnTheNewBrush) {
    auto set = Set(3, true);
    RecordingBrush& first = Brush(set);
    // Both brushes use the same set, so the items built for the first also fit the second.
    RecordingBrush& second = Brush(set);
    palette->PopulatePalette(&first, true);
    Select(set->colors[2]);
    PaletteColorItem* before = &Item(2);
    // With false the items and the selection are kept, and only the brush that receives later
    // choices changes. With true they would be built anew and the pointer comparison below would
    // not hold.
    palette->PopulatePalette(&second, false);
    EXPECT_EQ(&Item(2), before);
    EXPECT_TRUE(before->IsSelected);
    // The retargeting itself is not relied on to store a colour; this selection writes it to the
    // second brush.
    EXPECT_TRUE(Select(set->colors[2]));
    EXPECT_EQ(second.brushAsset->PrefferedStrokeColor(), set->colors[2]);
    EXPECT_EQ(first.brushAsset->PrefferedStrokeColor(), set->colors[2]);
}

TEST_F(ColorsPaletteTest, RebuildingForAnotherSetReplacesTheItems) {
    palette->PopulatePalette(&Brush(Set(5, true)), true);
    auto other = Set(2, false);
    palette->PopulatePalette(&Brush(other), true);
    scene.RunFrame(0);
    // The palette's own list is checked first, then the children in the scene. Both must have gone
    // from 5 items to 2, or old items would stay on screen.
    ASSERT_EQ(palette->Children().size(), 2u);
    EXPECT_EQ(Item(1).colorDescriptor, other->colors[1]);
    EXPECT_EQ(palette->itemsContentRoot->ChildCount(), 2u) << "the old items are gone";
}

TEST_F(ColorsPaletteTest, WithoutABrushThePaletteIsEmptyAndSelectsNothing) {
    palette->PopulatePalette(nullptr, true);
    EXPECT_TRUE(palette->Children().empty());
    // With no items there is no first one to fall back on, so the call reports false and raises no
    // event. It still completes after one frame.
    EXPECT_FALSE(Select(Set(1, true)->colors[0]));
    EXPECT_TRUE(log.empty());
}

TEST_F(ColorsPaletteTest, ALateColourIsScrolledIntoView) {
    // 24 entries make a list longer than the palette area, so the last one can be reached only by
    // scrolling.
    auto set = Set(24, true);
    palette->PopulatePalette(&Brush(set), true);
    auto* scroll = palette->GetObject().GetComponent<engine::ScrollRect>();
    scene.RunFrame(0);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "the list starts at its top";
    Select(set->colors[23]);
    // Position 1 is the top of the list and 0 its bottom. The margins of 0.05 allow a little space
    // left at either end.
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.05f);
    Select(set->colors[0]);
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.95f);
}

TEST_F(ColorsPaletteTest, TheSelectedItemPopsAfterTheFrame) {
    auto set = Set(2, true);
    palette->PopulatePalette(&Brush(set), true);
    Select(set->colors[1]);
    // The selection is already made, but its animation has not begun, so the scale is untouched.
    // The next frame puts it at the starting value of 0.7.
    EXPECT_FLOAT_EQ(Item(1).GetObject().GetTransform().LocalScale().x, 1);
    scene.RunFrame(0);
    EXPECT_FLOAT_EQ(Item(1).GetObject().GetTransform().LocalScale().x, 0.7f);
    // The pop needs 15 frames, and the 16th makes sure that rounding in the steps does not leave
    // it just short of its end.
    for (int i = 0; i < 16; ++i)
        scene.RunFrame(0);
    EXPECT_FLOAT_EQ(Item(1).GetObject().GetTransform().LocalScale().x, 1);
}

TEST_F(ColorsPaletteTest, ShowAndHideSwitchThePanelAndKeepTheSelection) {
    auto set = Set(2, true);
    palette->PopulatePalette(&Brush(set), true);
    Select(set->colors[1]);
    palette->Hide();
    EXPECT_FALSE(palette->mainPanel->ActiveSelf());
    palette->Show();
    EXPECT_TRUE(palette->mainPanel->ActiveSelf());
    // The same item object is expected, so hiding and showing must not rebuild the items.
    EXPECT_EQ(palette->CurrentSelectedItem(), &Item(1));
}

} // namespace
} // namespace tintwell
