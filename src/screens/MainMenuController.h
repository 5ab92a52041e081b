#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
class Object;
class RectTransform;
class ScrollRect;
class SnappingCarousel;
class Toggle;
} // namespace engine

namespace tintwell {

class AudioController;
class GalleryController;
class MainCategoryController;

// The home screen: the carousel of category buttons and the two mute toggles. A tap on the centred
// category builds its gallery while the button animates, then the menu gives way to the gallery.
class MainMenuController : public engine::ComponentOf<MainMenuController> {
public:
    // The carousel settles at once while the menu appears, then at the speed of a child's swipe.
    static constexpr float FastSnappingSpeed = 1000;
    static constexpr float NormalSnappingSpeed = 10;
    static constexpr double FastSnappingSeconds = 1;

    engine::Handle<GalleryController> galleryController;
    engine::Handle<AudioController> audioController;
    engine::Handle<engine::Object> mainPanel;
    engine::Handle<engine::SnappingCarousel> categoriesCarousel;
    engine::Handle<engine::Toggle> shouldMuteMusicToggle;
    engine::Handle<engine::Toggle> shouldMuteEffectsToggle;

    void Initialize();
    void OnCategorySelectedInitializeGalleryAndOpenIt(MainCategoryController& mainCategory);
    // Shows the menu; returns after the fast-snapping second.
    engine::Task<> ShowAsync();
    void Hide();
    void OpenGalleryForSelectedCategory();

    bool IsShown() const;
    engine::ScrollRect* CategoriesView() const { return categoriesView.Get(); }
    engine::RectTransform* CategoriesRoot() const { return categoriesRoot.Get(); }

protected:
    void Start() override;

private:
    engine::Task<> StartAsync();
    void SetCarouselEnabled(bool enabled);

    engine::Handle<engine::ScrollRect> categoriesView;
    engine::Handle<engine::RectTransform> categoriesRoot;
    bool wasInitialized = false;
    std::vector<engine::Handle<MainCategoryController>> subscribedCategories;
};

} // namespace tintwell
