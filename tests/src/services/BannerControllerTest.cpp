/*
 * Drives a real BannerController inside a small UI scene and reads back anchors, size offsets and
 * laid-out pixel edges. The fixture builds the canvas, strip, close button and panels once for a
 * test, and Make attaches a controller to them, so controllers made in the same test share those
 * rects. The tests follow the cycle of load, Show, layout and Hide: Show has to lift each panel's
 * lower edge to the top of the strip, and Hide has to bring back the values the panels were
 * authored with.
 */
#include "services/BannerController.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

// A canvas scaled from 1280 x 800 onto a 2560 x 1600 screen (two pixels a canvas unit), with the banner
// strip and two panels: one covering the screen, one inset at the bottom with its own size offset.
class BannerControllerTest : public ::testing::Test {
protected:
    static constexpr float ScreenHeight = 1600;

    BannerControllerTest() {
        engine::Screen::Of(scene).SetSize(2560, static_cast<int>(ScreenHeight));
        engine::RectTransform& canvas = engine::RectTransform::Create(scene, "Canvas");
        canvas.GetObject().AddComponent<engine::CanvasScaler>()->referenceResolution = {1280, 800};
        canvas.GetObject().AddComponent<engine::Canvas>();
        full = &engine::RectTransform::Create(scene, "Full", &canvas.GetObject());
        full->StretchOverParent();
        footer = &engine::RectTransform::Create(scene, "Footer", &canvas.GetObject());
        // The footer's authored lower edge sits at 90 pixels: the 0.05 anchor gives 80 of 1600,
        // and the -10 size offset pulls each side in by 5 units, which is 10 pixels at two pixels
        // a unit.
        footer->SetAnchors({0.1f, 0.05f}, {0.9f, 0.5f});
        footer->SetSizeDelta({-20, -10});
        container = &engine::RectTransform::Create(scene, "BannerContainer", &canvas.GetObject());
        close = container->GetObject().AddComponent<engine::Button>();
    }

    BannerController& Make() {
        engine::Object* object = scene.CreateObject("Banner");
        // The object stays inactive while its fields are filled in, so that the controller loads
        // with its container, button and panels already set.
        object->SetActive(false);
        auto* banner = object->AddComponent<BannerController>();
        banner->bannerContainer = container;
        banner->closeButton = close;
        banner->affectedPanels = {full, footer};
        object->SetActive(true); // loaded now
        return *banner;
    }

    // The bottom edge of a panel on the screen, in pixels, after the UI's layout pass.
    float BottomPixels(const engine::RectTransform& rect) {
        // Layout has to run before the read, because anchors or offsets changed since the last
        // pass are not yet in the screen rect.
        engine::UISystem::Get(scene).LayOut();
        return rect.ScreenRect()->y;
    }

    engine::Scene scene;
    engine::RectTransform* full = nullptr;
    engine::RectTransform* footer = nullptr;
    engine::RectTransform* container = nullptr;
    engine::Button* close = nullptr;
};

TEST_F(BannerControllerTest, LoadingHidesTheStripAndLeavesThePanelsAsAuthored) {
    Make();
    EXPECT_FALSE(container->GetObject().ActiveSelf());
    EXPECT_EQ(footer->AnchorMin(), (engine::Vector2{0.1f, 0.05f}));
    EXPECT_EQ(footer->SizeDelta(), (engine::Vector2{-20, -10}));
    EXPECT_TRUE(full->StretchesOverParent());
}

TEST_F(BannerControllerTest, ThePanelsEndAboveTheStripOfTheBannersHeightOverTheSafeAreasLowerEdge) {
    struct Case {
        const char* name;
        float bottomInset; // screen pixels
        float bannerHeight;
    };
    for (const Case c :
         {Case{"no inset", 0, 100}, Case{"a home-bar inset", 68, 100}, Case{"a tall view", 68, 250}}) {
        SCOPED_TRACE(c.name);
        engine::Screen::Of(scene).SetSafeAreaInsets({0, 0, 0, c.bottomInset});
        BannerController& banner = Make();
        banner.Show(c.bannerHeight);
        // The strip's top as a share of the screen's height: an inset of 68 and a banner of 100
        // give 168 / 1600 = 0.105.
        const float top = (c.bottomInset + c.bannerHeight) / ScreenHeight;
        EXPECT_TRUE(container->GetObject().ActiveSelf());
        EXPECT_EQ(container->AnchorMin(), (engine::Vector2{0, 0}));
        EXPECT_FLOAT_EQ(container->AnchorMax().y, top);
        EXPECT_EQ(container->SizeDelta(), (engine::Vector2{0, 0}));
        EXPECT_NEAR(BottomPixels(*full), c.bottomInset + c.bannerHeight, 0.01f);
        // Moving the anchor alone would not satisfy this. With its -10 offset kept, the footer's
        // edge would lie 10 pixels above the strip, at 178 instead of 168, so the offset has to be
        // made up for as well.
        EXPECT_NEAR(BottomPixels(*footer), c.bottomInset + c.bannerHeight, 0.01f);
        EXPECT_FLOAT_EQ(footer->AnchorMin().x, 0.1f) << "only the lower edge moves";
        // Hide puts the shared panels back before this controller goes, so the next case's
        // controller starts from authored values and not from lifted ones.
        banner.Hide();
        scene.Destroy(&banner.GetObject());
        scene.RunFrame(0);
    }
}

TEST_F(BannerControllerTest, ShowingTwiceFollowsTheSecondHeightAndHidingRestoresTheAuthoredValues) {
    BannerController& banner = Make();
    banner.Show(100);
    // The second Show comes with no Hide between. The values remembered for restoring must still
    // be those from before the first Show, or Hide would bring back the edge at 100 pixels.
    banner.Show(300);
    EXPECT_NEAR(BottomPixels(*footer), 300, 0.01f);
    banner.Hide();
    EXPECT_FALSE(container->GetObject().ActiveSelf());
    EXPECT_EQ(footer->AnchorMin(), (engine::Vector2{0.1f, 0.05f}));
    EXPECT_EQ(footer->SizeDelta(), (engine::Vector2{-20, -10}));
    EXPECT_TRUE(full->StretchesOverParent());
    EXPECT_NEAR(BottomPixels(*footer), 0.05f * ScreenHeight + 10, 0.01f)
        << "-10 units of size offset, 5 each side";
}

TEST_F(BannerControllerTest, APanelNeverAdjustedIsLeftAloneAndTheCloseButtonAsksToClose) {
    BannerController& banner = Make();
    int requests = 0;
    banner.OnBannerRequestingClose.AddListener([&requests] { ++requests; });
    banner.Show(100);
    // This panel joins the list after Show, so no authored values were recorded for it. Hide has
    // to pass over it instead of writing defaults into it.
    engine::RectTransform& late = engine::RectTransform::Create(scene, "Late", &container->GetObject());
    late.SetAnchors({0, 0.2f}, {1, 1});
    late.SetSizeDelta({4, 4});
    banner.affectedPanels.push_back(&late);
    banner.Hide();
    EXPECT_EQ(late.AnchorMin(), (engine::Vector2{0, 0.2f}));
    EXPECT_EQ(late.SizeDelta(), (engine::Vector2{4, 4}));

    // A count of exactly one also shows that the earlier Show and Hide raised no close request of
    // their own.
    close->onClick.Invoke();
    EXPECT_EQ(requests, 1);
}

} // namespace
} // namespace tintwell
