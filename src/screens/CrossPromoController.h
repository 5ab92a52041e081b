#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Object;
class Sprite;
} // namespace engine

namespace tintwell {

class Animated;
class ParentalGateController;

// The cross-promotion area of the painting screen: one link button that opens another app's store
// page behind the parental gate. It starts from the default request; a remote skin replaces it
// through UpdateSkin.
class CrossPromoController : public engine::ComponentOf<CrossPromoController> {
public:
    // The image of the link template that a skin replaces.
    static constexpr const char* PictureName = "Icon";

    // The JSON text of the request the button starts with ("appUrl" is what it opens).
    std::string defaultCrossPromoJson;
    engine::Handle<Animated> crossPromotionArea;
    // Where the link buttons are made.
    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> linkTemplate;
    engine::Handle<ParentalGateController> parentalGateController;
    // Raised for a press that passed the gate, before the address opens: the click report.
    engine::Event<> onCrossPromoClicked;

    void Initialize();
    void UpdateSkin(const std::string& newAppURL, std::shared_ptr<engine::Sprite> newSprite);
    void Show() { ChangeVisiblity(true); }
    void Hide() { ChangeVisiblity(false); }
    void ChangeVisiblity(bool shouldBeDisplayed);
    // A new button for `appUrl` in place of the old ones; none without a content or a template.
    engine::Button* CreateCrossPromoButton(const std::string& appUrl);
    // Every link button under the content, shown or hidden, goes (at the end of the frame).
    void RemoveAllLinks();

    bool IsVisible() const;

private:
    engine::Task<> OnLinkPressedAsync(std::string appUrl);
};

} // namespace tintwell
