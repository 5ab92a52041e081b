/*
 * Builds a brushes palette over a BrushFactory in a live scene and checks how items, selection
 * events and the factory's brush stay in step. A catalogue is given to the factory before the
 * first frame, in which the palette builds its items; Show then makes or restores the selection,
 * and clicks change it. Selection events are written to a shared log as text, so their order can
 * be compared. The item's scale shows whether its selection animation ran forward or backward.
 */
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Image.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "kit/palettes/BrushesPaletteBuilder.h"
#include "kit/palettes/BrushesPaletteController.h"
#include "painting/BrushFactory.h"
#include "tests/src/painting/RecordingBrush.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tintwell {
namespace {

struct Entry {
    std::string name;
    // Marks a brush that the first Show may select; without one in the catalogue nothing is
    // selected.
    bool isDefault = false;
};

class BrushesPaletteTest : public ::testing::Test {
protected:
    BrushesPaletteTest() {
        // The frames here are run with a time of 0, so animations advance by this fixed step. The
        // 0.25 second animation below takes two frames, and the four frames used in the tests
        // leave room to spare.
        scene.GetTime().fixedStep = 0.125f;
        canvas.GetObject().AddComponent<engine::Canvas>();
        auto& area = engine::RectTransform::Create(scene, "PaletteArea", &canvas.GetObject());
        area.SetSizeDelta({140, 700});
        factory = scene.CreateObject("BrushFactory")->AddComponent<BrushFactory>();
        BrushesPaletteLayout layout;
        // The end scale differs from the start scale so that the direction can be read afterwards:
        // an item rests at 1.25 after the forward play and at 1 after the backward one. Not
        // animating on enable keeps showing the panel from changing the scale by itself.
        auto grow = std::make_shared<AnimationAsset>();
        grow->animateOnEnable = false;
        grow->scaleFromValue = 1;
        grow->setScaleEndValue = true;
        grow->scaleEndValue = 1.25f;
        grow->scaleDuration = 0.25f;
        layout.selectionAnimation = grow;
        palette = &BuildBrushesPalette(area, *factory, layout);
        palette->onItemSelected.AddListener(
            [this](PaletteBrushItem* item) { log.push_back("selected " + Name(item)); });
        palette->onItemDeSelected.AddListener(
            [this](PaletteBrushItem* item) { log.push_back("deselected " + Name(item)); });
    }

    // The templates sit under an inactive object, so they do not act as live brushes in the scene.
    // Each descriptor gets its own texture, which lets a test match an icon to its brush by
    // pointer although all the icons look the same.
    std::shared_ptr<BrushesAsset> Catalogue(const std::vector<Entry>& entries) {
        auto catalogue = std::make_shared<BrushesAsset>();
        engine::Object* templates = scene.CreateObject("BrushTemplates");
        templates->SetActive(false);
        for (const Entry& e : entries) {
            auto descriptor = std::make_shared<BrushDescriptor>();
            descriptor->isDefault = e.isDefault;
            descriptor->brushIcon =
                std::make_shared<engine::Texture>(engine::Image(16, 16, {10, 200, 90, 255}));
            descriptor->brushTemplate = scene.CreateObject(e.name, templates)->AddComponent<RecordingBrush>();
            catalogue->brushesDescriptors.push_back(descriptor);
        }
        return catalogue;
    }
    // The catalogue must be in place before the frame runs, because the items are built from it in
    // that frame. An item asked for earlier would not be there.
    void Start(const std::vector<Entry>& entries) {
        factory->availableBrushes = Catalogue(entries);
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.RunFrame(0);
    }
    static std::string Name(PaletteBrushItem* item) { return item ? item->GetObject().Name() : "none"; }
    // The index is checked by at(), so a palette with too few items throws and does not read past
    // its end.
    PaletteBrushItem& Item(std::size_t i) { return *palette->Children().at(i).Get(); }
    // The factory's brush is compared by object name. It carries the name of the template it came
    // from, so it can be checked against the catalogue entries.
    std::string FactoryBrush() const {
        BrushBase* brush = factory->SelectedBrush();
        return brush ? brush->GetObject().Name() : "none";
    }
    float ScaleOf(std::size_t i) { return Item(i).GetObject().GetTransform().LocalScale().x; }

    // Must stay above canvas, which is created in this scene by its initializer; members are
    // initialized in the order of their declaration.
    engine::Scene scene;
    engine::RectTransform& canvas = engine::RectTransform::Create(scene, "Canvas");
    BrushFactory* factory = nullptr;
    BrushesPaletteController* palette = nullptr;
    std::vector<std::string> log;
};

// The first entry is no default and two later ones are, so selecting the first entry, the last
// default or the first default gives three different answers.
const std::vector<Entry> threeBrushes{{"Crayon"}, {"Marker", true}, {"Paint", true}};

TEST_F(BrushesPaletteTest, ItBuildsOneItemPerBrushNamedAfterItWhenItStarts) {
    Start(threeBrushes);
    ASSERT_EQ(palette->Children().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Item(i).GetObject().Name(), threeBrushes[i].name);
        EXPECT_EQ(Item(i).brushDescriptor, factory->availableBrushes->brushesDescriptors[i]);
        EXPECT_EQ(Item(i).GetObject().Parent(), palette->itemsContentRoot.Get());
        auto* icon = Item(i).GetObject().GetComponent<engine::UIImage>();
        ASSERT_TRUE(icon->sprite);
        // The same texture object is expected, not an equal picture.
        EXPECT_EQ(icon->sprite->GetTexture(), Item(i).brushDescriptor->brushIcon);
    }
    EXPECT_TRUE(log.empty()) << "nothing is selected before the palette is shown";
}

struct FirstShowCase {
    const char* name;
    std::vector<Entry> entries;
    std::string selected;
};

class FirstShowTest : public BrushesPaletteTest, public ::testing::WithParamInterface<FirstShowCase> {};

TEST_P(FirstShowTest, TheFirstShowSelectsTheFirstDefaultBrush) {
    Start(GetParam().entries);
    palette->Show();
    EXPECT_EQ(FactoryBrush(), GetParam().selected);
    EXPECT_EQ(Name(palette->CurrentSelectedItem()), GetParam().selected);
    // With no default brush the expected log stays empty: Show must not raise an event for a
    // missing selection.
    std::vector<std::string> expected;
    if (GetParam().selected != "none")
        expected.push_back("selected " + GetParam().selected);
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(Catalogues, FirstShowTest,
                         ::testing::Values(FirstShowCase{"WithDefaults", threeBrushes, "Marker"},
                                           FirstShowCase{
                                               "WithoutDefaults", {{"Crayon"}, {"Marker"}}, "none"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrushesPaletteTest, ShowingAgainReselectsTheFactorysBrushAndItEndsShownSelected) {
    Start(threeBrushes);
    palette->Show();
    Item(0).button->onClick.Invoke();
    EXPECT_EQ(FactoryBrush(), "Crayon");
    // Lets the animations of the click finish, so the scale checked at the end comes from the
    // second Show alone.
    Frames(4);
    log.clear();
    palette->Show();
    // Showing again deselects and reselects even when the brush stays the same, so listeners must
    // cope with both events for one item.
    EXPECT_EQ(log, (std::vector<std::string>{"deselected Crayon", "selected Crayon"}));
    EXPECT_EQ(FactoryBrush(), "Crayon");
    EXPECT_TRUE(Item(0).IsSelected);
    Frames(4);
    EXPECT_FLOAT_EQ(ScaleOf(0), 1.25f) << "the backward play started first, the forward one won";
}

TEST_F(BrushesPaletteTest, TappingAnotherBrushSwitchesTheFactoryAfterTheEvents) {
    Start(threeBrushes);
    palette->Show();
    std::string factoryWhenRaised;
    // Reads the factory at the moment of the event. The old brush is still selected there, so a
    // listener that needs the new one has to take it from the item it is given.
    palette->onItemSelected.AddListener([&](PaletteBrushItem*) { factoryWhenRaised = FactoryBrush(); });
    log.clear();
    Item(2).button->onClick.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"deselected Marker", "selected Paint"}));
    EXPECT_EQ(factoryWhenRaised, "Marker") << "listeners run before the palette's own reaction";
    EXPECT_EQ(FactoryBrush(), "Paint");
    Frames(4);
    EXPECT_FLOAT_EQ(ScaleOf(2), 1.25f);
    EXPECT_FLOAT_EQ(ScaleOf(1), 1.0f) << "the deselected brush played its selection backward";
}

TEST_F(BrushesPaletteTest, TappingTheSelectedBrushDoesNothing) {
    Start(threeBrushes);
    palette->Show();
    Frames(4);
    // The pointer is kept because a brush made anew would have the same name and pass a check by
    // name.
    BrushBase* live = factory->SelectedBrush();
    log.clear();
    Item(1).button->onClick.Invoke();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(factory->SelectedBrush(), live);
    Frames(1);
    EXPECT_FLOAT_EQ(ScaleOf(1), 1.25f) << "no animation, and so no sound, plays again";
    // An animation started in the wrong direction or from the same scale could look finished, so
    // the tween engine is asked as well.
    EXPECT_FALSE(engine::TweenEngine::Get(scene).IsTweening(&engine::RectTransform::Of(Item(1).GetObject())));
}

TEST_F(BrushesPaletteTest, ABrushWithoutAnItemLeavesThePaletteWithoutASelection) {
    Start(threeBrushes);
    palette->Show();
    auto wider = Catalogue({{"Glitter"}});
    // The entry is added after the items were built. The factory can now select Glitter, while the
    // palette has no item for it.
    factory->availableBrushes->brushesDescriptors.push_back(wider->brushesDescriptors[0]);
    factory->SelectBrush("Glitter");
    log.clear();
    palette->Show();
    // The old item is deselected and no event follows for a new one. The factory keeps its brush,
    // as showing the palette does not force a choice on it.
    EXPECT_EQ(log, std::vector<std::string>{"deselected Marker"});
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Item(i).IsSelected);
    EXPECT_EQ(FactoryBrush(), "Glitter");
}

TEST_F(BrushesPaletteTest, TemplatesSharingANameResolveToTheFirst) {
    Start({{"Crayon", true}, {"Crayon", true}});
    palette->Show();
    EXPECT_EQ(palette->CurrentSelectedItem(), &Item(0));
    // The second Show has to find the item of the factory's current brush. Both items carry the
    // name Crayon, and the first match is taken.
    palette->Show();
    EXPECT_EQ(palette->CurrentSelectedItem(), &Item(0));
    EXPECT_FALSE(Item(1).IsSelected);
}

TEST_F(BrushesPaletteTest, HideHidesThePanel) {
    Start(threeBrushes);
    palette->Show();
    palette->Hide();
    EXPECT_FALSE(palette->mainPanel->ActiveSelf());
    palette->Show();
    EXPECT_TRUE(palette->mainPanel->ActiveSelf());
}

} // namespace
} // namespace tintwell
