/*
 * Binds a colour entry to its button and lights the highlight that fits the icon's shape.
 * Initialize sets the picture, the marks and the tap. Later changes of selection come through
 * OnSelected and OnDeselected, which put off the visible change to the end of the frame.
 */
#include "kit/palettes/PaletteColorItem.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "kit/animated/Animated.h"
#include "services/Utilities.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace tintwell {

namespace {

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

void SetLit(const engine::Handle<engine::UIImage>& highlight, bool lit) {
    if (auto* image = highlight.Get())
        image->SetEnabled(lit);
}

} // namespace

void PaletteColorItem::Initialize(ISelectableItemsList* parent, std::shared_ptr<ColorDescriptor> itemData) {
    SelectableItem::Initialize(parent, itemData);
    animated = GetComponent<Animated>();
    button = GetComponent<engine::Button>();
    colorDescriptor = std::move(itemData);
    if (auto* icon = GetComponent<engine::UIImage>()) {
        if (colorDescriptor && colorDescriptor->colorIcon) {
            icon->sprite = Utilities::CreateSprite(colorDescriptor->colorIcon);
        } else if (colorDescriptor) {
            // Still a button a child can use: a plain swatch of the colour.
            engine::Log::Warning("colour palette: an entry without an icon is shown as a plain swatch");
            // With no sprite, the image's own colour fills the button.
            icon->sprite = nullptr;
            icon->color = colorDescriptor->color;
        }
    }
    // An item without an entry counts as not circular, so it would get the rectangular mark.
    const bool circular = colorDescriptor && colorDescriptor->colorIconIsCircular;
    // Both marks are set, not just the fitting one, so an item that is initialized again with an
    // icon of the other shape does not keep its old mark.
    SetLit(circularHighlight, IsSelected && circular);
    SetLit(rectangularHighlight, IsSelected && !circular);
    if (auto* b = button.Get()) {
        b->onClick.RemoveAllListeners();
        engine::Handle<PaletteColorItem> self = this;
        b->onClick.AddListener([self] {
            // True selects the item even when it is already selected, so a second tap plays the
            // animation and stores the colour again.
            if (auto* item = self.Get())
                item->Select(true);
        });
    }
}

void PaletteColorItem::Destroy() {
    // Takes the whole button object away, not just this component.
    GetScene().Destroy(&GetObject());
}

void PaletteColorItem::OnSelected() {
    SelectableItem::OnSelected();
    ShowSelectedAsync();
}

void PaletteColorItem::OnDeselected() {
    SelectableItem::OnDeselected();
    ShowDeselectedAsync();
}

engine::Task<> PaletteColorItem::ShowSelectedAsync() {
    co_await engine::EndOfFrame();
    try {
        if (auto* a = animated.Get())
            a->Animate();
        // Thrown to reach the handler below, which reports the state of the item. The animation
        // has been started by then, but the highlights stay as they were.
        if (!colorDescriptor)
            throw std::logic_error("a colour item without its colour entry");
        // One mark is lit and the other put out in the same step, so the two are not shown
        // together.
        SetLit(circularHighlight, colorDescriptor->colorIconIsCircular);
        SetLit(rectangularHighlight, !colorDescriptor->colorIconIsCircular);
    } catch (const std::exception& error) {
        // The line is logged before the exception is recorded, and tells which of the handles or
        // the entry was missing.
        GetScene().GetCrashReporter().LogLine(
            std::string("animated is null:") + TrueOrFalse(!animated) +
            ", circularHighlight is null:" + TrueOrFalse(!circularHighlight) +
            ", rectangularHighlight is null:" + TrueOrFalse(!rectangularHighlight) +
            ", colorDescriptor is null:" + TrueOrFalse(!colorDescriptor));
        GetScene().GetCrashReporter().RecordException(error);
    }
}

engine::Task<> PaletteColorItem::ShowDeselectedAsync() {
    co_await engine::EndOfFrame();
    // Both marks go out whatever the icon's shape, so this works without a colour entry too.
    SetLit(circularHighlight, false);
    SetLit(rectangularHighlight, false);
}

} // namespace tintwell
