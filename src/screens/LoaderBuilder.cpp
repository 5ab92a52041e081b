/*
 * Assembles the loading overlay in code and wires its parts to a LoaderController. BuildLoader
 * makes the root, the block panel and the spinner, ProgressBar adds the slider, and AddImage gives
 * each visible part its image. Activating the root comes last, as that is what wakes the
 * controller.
 */
#include "screens/LoaderBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "kit/layout/AdaptiveLayout.h"
#include "screens/LoaderController.h"

namespace tintwell {

namespace {

// The sprite may be null, as for the block panel, which is a plain colour. The image is returned
// so that the caller can adjust it further.
engine::UIImage& AddImage(engine::RectTransform& rect, std::shared_ptr<engine::Sprite> sprite,
                          engine::Color color) {
    auto* image = rect.GetObject().AddComponent<engine::UIImage>();
    image->sprite = std::move(sprite);
    image->color = color;
    return *image;
}

engine::Slider& ProgressBar(engine::RectTransform& panel, const LoaderLayout& layout) {
    engine::Scene& scene = panel.GetScene();
    engine::RectTransform& bar =
        engine::RectTransform::Create(scene, "LoaderProgressBar", &panel.GetObject());
    bar.SetAnchors({0.5f, 0}, {0.5f, 0});
    bar.SetSizeDelta({LoaderBarWidth, LoaderBarHeight});
    // Anchored to the middle of the panel's bottom edge; 36 * 0.5 = 18 raises the bar's centre so
    // that its lower edge meets the panel's.
    bar.SetAnchoredPosition({0, LoaderBarHeight * 0.5f});
    AddImage(bar, layout.bar, layout.trackColor).raycastTarget = false;
    engine::RectTransform& fill =
        engine::RectTransform::Create(scene, "LoaderProgressFill", &bar.GetObject());
    fill.StretchOverParent();
    AddImage(fill, layout.bar, layout.fillColor).raycastTarget = false;
    auto* slider = bar.GetObject().AddComponent<engine::Slider>();
    // It shows progress; a finger must not move it.
    slider->interactable = false;
    slider->transition = engine::SelectableTransition::None;
    slider->fillRect = &fill;
    slider->SetValueWithoutNotify(0);
    return *slider;
}

} // namespace

LoaderController& BuildLoader(engine::RectTransform& parent, const LoaderLayout& layout) {
    engine::Scene& scene = parent.GetScene();
    engine::RectTransform& loader = engine::RectTransform::Create(scene, "Loader", &parent.GetObject());
    // Inactive until its references are set, so that the controller wakes with them and hides at once.
    loader.GetObject().SetActive(false);
    loader.StretchOverParent();

    // Created before LoaderPanel, so it is the earlier sibling and lies behind the spinner and the
    // bar.
    engine::RectTransform& block =
        engine::RectTransform::Create(scene, "LoaderBlockPanel", &loader.GetObject());
    block.StretchOverParent();
    engine::UIImage& blockImage = AddImage(block, nullptr, layout.blockColor);

    engine::RectTransform& panel = engine::RectTransform::Create(scene, "LoaderPanel", &loader.GetObject());
    // The height is 160 + 2 * 36 + 36 = 268: the spinner at the top, the bar at the bottom, and a
    // gap of two bar heights, 72, between them.
    const engine::Vector2 panelSize{LoaderBarWidth,
                                    LoaderSpinnerSize + 2 * LoaderBarHeight + LoaderBarHeight};
    // The lambda holds panelSize by value because the layout keeps it after this function has
    // returned.
    loader.GetObject().AddComponent<AdaptiveLayout>()->Place(
        panel, [panelSize](const LayoutFrame& frame) { return frame.Centred(panelSize); });
    engine::RectTransform& spinner =
        engine::RectTransform::Create(scene, "LoaderSpinner", &panel.GetObject());
    spinner.SetAnchors({0.5f, 1}, {0.5f, 1});
    spinner.SetSizeDelta({LoaderSpinnerSize, LoaderSpinnerSize});
    spinner.SetAnchoredPosition({0, -LoaderSpinnerSize * 0.5f});
    engine::UIImage& spinnerImage = AddImage(spinner, layout.spinner, layout.spinnerColor);
    // The controller animates fillAmount, which shows only on a filled image; the sweep begins at
    // the top.
    spinnerImage.type = engine::UIImage::Type::Filled;
    spinnerImage.fillOrigin = engine::FillOrigin::Top;
    spinnerImage.raycastTarget = false;

    // All handles must be set before the activation below: Awake reads the block panel's colour
    // just once, and a panel handed over later would leave the stored colour at its default.
    auto* controller = loader.GetObject().AddComponent<LoaderController>();
    controller->mainPanel = &panel;
    controller->loaderImage = &spinnerImage;
    controller->progressBar = &ProgressBar(panel, layout);
    controller->blockPanel = &blockImage;
    loader.GetObject().SetActive(true);
    return *controller;
}

} // namespace tintwell
