#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <vector>

namespace tintwell {

// The app's one generic modal dialog: a panel with buttons whose positions are the answers, shown over
// the current screen with a block panel behind it that swallows input. The component sits on its own
// object, outside the panel it shows.
class DialogController : public engine::ComponentOf<DialogController> {
public:
    engine::Handle<engine::Object> mainPanel;
    // The screen-covering panel copied behind the dialog at its first show; none blocks nothing.
    engine::Handle<engine::Object> blockPanelTemplate;
    // A button's position here is its answer.
    std::vector<engine::Handle<engine::Button>> buttons;
    engine::Event<int> onButtonPressed;

    DialogController() = default;
    // A copy takes the authored fields only: it arms its own buttons and makes its own block panel.
    DialogController(const DialogController& other)
        : ComponentOf(other), mainPanel(other.mainPanel), blockPanelTemplate(other.blockPanelTemplate),
          buttons(other.buttons), onButtonPressed(other.onButtonPressed) {}

    // Plain form: shows the dialog, hides it at the first press and gives that button's position.
    engine::Task<int> ShowDialogAsync();
    // Timed form: shows the dialog until shouldHide() holds (checked once a frame); then, when
    // shouldDelayHide is given and holds, calls beforeDelayedHide and keeps the dialog up for hideDelay
    // seconds of app time. Gives the last pressed position since the show, -1 for none. Showing a
    // dialog that is already displayed changes nothing and gives -1 at once. When one of the caller's
    // functions throws, the dialog hides and the task ends with that error.
    engine::Task<int> ShowDialogAsync(std::function<bool()> shouldHide, std::function<bool()> shouldDelayHide,
                                      float hideDelay, std::function<void()> beforeDelayedHide);
    void HideDialog();

    bool IsDisplayed() const;
    bool IsHidden() const { return !IsDisplayed(); }
    int PressedBtnIndex() const { return pressedBtnIndex; }
    engine::Object* BlockPanelInstance() const { return blockPanelInstance.Get(); }

    // The nearest rectangle from the main panel up that is a best host; lastNotSuitableHost is the one
    // just below it on the way (none when the main panel itself qualifies).
    engine::RectTransform* FindBestRootToHostBlockPanel(engine::RectTransform*& lastNotSuitableHost) const;
    // A canvas, or a rectangle stretched over the whole of its parent.
    static bool IsBestHost(const engine::RectTransform& rect);

protected:
    void Start() override;

private:
    // Hides the panel and arms the buttons, at Start or at a show that comes first.
    void StartOnce();
    void OnButton(const engine::Button* button);
    void ShowBlockPanel();

    int pressedBtnIndex = -1;
    engine::Handle<engine::Object> blockPanelInstance;
    bool started = false;
};

} // namespace tintwell
