/*
 * Links the carousel's category buttons to the gallery and swaps the menu for it. Start looks up
 * the carousel's view and content, sets the mute toggles from the stored preferences and
 * subscribes to the categories under that content. A category's first event switches the carousel
 * off and passes the category's name to the gallery; its second switches the carousel on again,
 * hides the menu and shows the gallery. The carousel therefore stays off until the second event
 * arrives.
 */
#include "screens/MainMenuController.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnappingCarousel.h"
#include "engine/ui/Toggle.h"
#include "kit/audio/AudioController.h"
#include "screens/GalleryController.h"
#include "screens/MainCategoryController.h"
#include "screens/ScreenPictures.h"
#include "services/PlayerPrefsController.h"

#include <algorithm>

namespace tintwell {

void MainMenuController::Start() {
    StartAsync();
}

engine::Task<> MainMenuController::StartAsync() {
    // Initialize is public and has no check of its own; the flag spares a second lookup when a
    // caller ran it before Start.
    if (!wasInitialized)
        Initialize();
    if (AudioController* audio = audioController.Get())
        if (PlayerPrefsController* prefs = audio->playerPrefsController.Get()) {
            // Set without notifying, so that showing the stored state is not taken for a tap on
            // the toggle.
            if (engine::Toggle* music = shouldMuteMusicToggle.Get())
                music->SetIsOnWithoutNotify(prefs->IsMusicMuted());
            if (engine::Toggle* effects = shouldMuteEffectsToggle.Get())
                effects->SetIsOnWithoutNotify(prefs->IsSoundEffectsMuted());
        }
    if (engine::RectTransform* root = categoriesRoot.Get())
        for (MainCategoryController* category :
             root->GetObject().GetComponentsInChildren<MainCategoryController>())
            OnCategorySelectedInitializeGalleryAndOpenIt(*category);
    co_await ShowAsync();
}

void MainMenuController::Initialize() {
    if (engine::SnappingCarousel* carousel = categoriesCarousel.Get()) {
        engine::ScrollRect* view = carousel->GetComponent<engine::ScrollRect>();
        categoriesView = view;
        // A carousel without a ScrollRect leaves both handles empty, and StartAsync then
        // subscribes to no category.
        categoriesRoot = view ? view->content.Get() : nullptr;
    }
    wasInitialized = true;
}

// Only subscribes, despite its name; the gallery is filled and opened by the two listeners. A
// second subscription would initialize the gallery twice for one tap.
void MainMenuController::OnCategorySelectedInitializeGalleryAndOpenIt(MainCategoryController& mainCategory) {
    // A category that comes later (the user's own pages) is subscribed when it first shows; once.
    if (std::ranges::find(subscribedCategories, &mainCategory, [](const auto& h) { return h.Get(); }) !=
        subscribedCategories.end())
        return;
    subscribedCategories.emplace_back(&mainCategory);
    mainCategory.onCateogrySelected.AddListener([this](std::string name) {
        // Off while the button animates, so the carousel does not move on from the chosen
        // category.
        SetCarouselEnabled(false);
        if (GalleryController* gallery = galleryController.Get())
            gallery->Initialize(std::move(name));
    });
    mainCategory.onCategoryAnimationCompleted.AddListener([this] {
        SetCarouselEnabled(true);
        OpenGalleryForSelectedCategory();
    });
}

void MainMenuController::SetCarouselEnabled(bool enabled) {
    if (engine::SnappingCarousel* carousel = categoriesCarousel.Get())
        carousel->SetEnabled(enabled);
    if (engine::ScrollRect* view = categoriesView.Get())
        view->SetEnabled(enabled);
}

engine::Task<> MainMenuController::ShowAsync() {
    if (engine::Object* panel = mainPanel.Get())
        panel->SetActive(true);
    if (engine::SnappingCarousel* carousel = categoriesCarousel.Get())
        carousel->snappingSpeed = FastSnappingSpeed;
    co_await engine::WaitSeconds(FastSnappingSeconds);
    // Fetched again because the carousel may have gone during the wait.
    if (engine::SnappingCarousel* carousel = categoriesCarousel.Get())
        carousel->snappingSpeed = NormalSnappingSpeed;
}

void MainMenuController::Hide() {
    if (engine::Object* panel = mainPanel.Get()) {
        panel->SetActive(false);
        // The categories' pictures scrolled by go too: back on the menu, only those shown come again.
        ReleaseScreenPictures(*panel);
    }
}

void MainMenuController::OpenGalleryForSelectedCategory() {
    Hide();
    // The gallery got its category from the earlier onCateogrySelected, so here it only has to be
    // shown.
    if (GalleryController* gallery = galleryController.Get())
        gallery->ShowComposedInSteps();
}

bool MainMenuController::IsShown() const {
    engine::Object* panel = mainPanel.Get();
    return panel && panel->ActiveInHierarchy();
}

} // namespace tintwell
