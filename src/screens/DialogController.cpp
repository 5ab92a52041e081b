/*
 * Runs a modal question as a coroutine: the button listeners record the pressed position, while
 * ShowDialogAsync checks the caller's condition once a frame, then hides the dialog and returns
 * that position. The two sides meet in pressedBtnIndex, which goes back to -1 when a show begins
 * and stays readable after it ends. The block panel is cloned at the first show that finds a host
 * for it, placed in the tree ahead of the dialog's panel, and then only switched on and off.
 */
#include "screens/DialogController.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <exception>

namespace tintwell {

void DialogController::Start() {
    StartOnce();
}

void DialogController::StartOnce() {
    // A show can come before Start. Without this flag the later Start would hide the open panel
    // and arm each button a second time, raising onButtonPressed twice per press.
    if (started)
        return;
    started = true;
    if (engine::Object* panel = mainPanel.Get())
        panel->SetActive(false);
    engine::Handle<DialogController> self(this);
    for (const engine::Handle<engine::Button>& handle : buttons)
        if (engine::Button* button = handle.Get())
            button->onClick.AddListener([self, button] {
                if (DialogController* dialog = self.Get())
                    dialog->OnButton(button);
            });
}

void DialogController::OnButton(const engine::Button* button) {
    // The position is looked up at the press, not when the button was armed, so reordering the
    // list changes the answers, and a button taken out of it gives none.
    auto it = std::find_if(buttons.begin(), buttons.end(),
                           [button](const engine::Handle<engine::Button>& b) { return b.Get() == button; });
    if (it == buttons.end())
        return;
    pressedBtnIndex = static_cast<int>(it - buttons.begin());
    onButtonPressed.Invoke(pressedBtnIndex);
}

engine::Task<int> DialogController::ShowDialogAsync() {
    co_return co_await ShowDialogAsync([this] { return pressedBtnIndex != -1; }, nullptr, 0, nullptr);
}

engine::Task<int> DialogController::ShowDialogAsync(std::function<bool()> shouldHide,
                                                    std::function<bool()> shouldDelayHide, float hideDelay,
                                                    std::function<void()> beforeDelayedHide) {
    StartOnce();
    if (IsDisplayed()) {
        engine::Log::Warning("Dialog " + GetObject().Name() +
                             " is already displayed; the second show is ignored");
        co_return -1;
    }
    ShowBlockPanel();
    // Must come before the first shouldHide() check: in the plain form the answer of the previous
    // show would otherwise close this one at once.
    pressedBtnIndex = -1;
    if (engine::Object* panel = mainPanel.Get())
        panel->SetActive(true);

    // The error is held until HideDialog has run, so a caller's function that throws cannot leave
    // the panel and the input block on screen.
    std::exception_ptr error;
    try {
        while (!shouldHide())
            co_await engine::NextFrame();
        if (shouldDelayHide && shouldDelayHide()) {
            if (beforeDelayedHide)
                beforeDelayedHide();
            // The buttons stay armed during this wait, so a further press still replaces the
            // answer that is returned.
            co_await engine::WaitSeconds(hideDelay);
        }
    } catch (...) {
        error = std::current_exception();
    }
    HideDialog();
    if (error)
        std::rethrow_exception(error);
    co_return pressedBtnIndex;
}

void DialogController::ShowBlockPanel() {
    if (!blockPanelInstance) {
        const engine::Object* blockTemplate = blockPanelTemplate.Get();
        engine::RectTransform* lastNotSuitableHost = nullptr;
        engine::RectTransform* host =
            blockTemplate ? FindBestRootToHostBlockPanel(lastNotSuitableHost) : nullptr;
        if (!host)
            return;
        // With no rectangle between the host and the dialog, the panel goes just before the dialog
        // among its siblings (or first in a top-level host), so it still covers what precedes it.
        engine::Object* parent = &host->GetObject();
        int siblingIndex = 0;
        // In a dialog from BuildDialog the stretched root is the host and the card the rectangle
        // just below it. The card has index 1, after the template, so the clone is put at index 1
        // and the card comes after it, drawn on top.
        if (lastNotSuitableHost) {
            siblingIndex = lastNotSuitableHost->GetObject().GetSiblingIndex();
        } else if (engine::Object* above = host->GetObject().Parent()) {
            parent = above;
            siblingIndex = host->GetObject().GetSiblingIndex();
        }
        engine::Object* instance = GetScene().Instantiate(*blockTemplate, parent);
        instance->SetSiblingIndex(siblingIndex);
        blockPanelInstance = instance;
    }
    blockPanelInstance->SetActive(true);
}

void DialogController::HideDialog() {
    if (engine::Object* panel = mainPanel.Get())
        panel->SetActive(false);
    if (engine::Object* blockPanel = blockPanelInstance.Get())
        blockPanel->SetActive(false);
}

bool DialogController::IsDisplayed() const {
    const engine::Object* panel = mainPanel.Get();
    // Parents count as well: a panel left active under a hidden parent is not displayed, so a new
    // show is not refused.
    return panel && panel->ActiveInHierarchy();
}

engine::RectTransform*
DialogController::FindBestRootToHostBlockPanel(engine::RectTransform*& lastNotSuitableHost) const {
    lastNotSuitableHost = nullptr;
    const engine::Object* panel = mainPanel.Get();
    engine::RectTransform* current = panel ? engine::RectTransform::Find(panel) : nullptr;
    while (current && !IsBestHost(*current)) {
        engine::RectTransform* parent = current->ParentRect();
        if (!parent)
            break; // the top of a tree without a canvas: host it there
        lastNotSuitableHost = current;
        current = parent;
    }
    return current;
}

bool DialogController::IsBestHost(const engine::RectTransform& rect) {
    return rect.GetObject().GetComponent<engine::Canvas>() != nullptr || rect.StretchesOverParent();
}

} // namespace tintwell
