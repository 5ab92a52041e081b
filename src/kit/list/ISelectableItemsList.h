#pragma once

#include "engine/core/Handle.h"

#include <memory>

namespace engine {
class Component;
}

namespace tintwell {

// How an item reports to the list that created it. The argument is the reporting item itself, without
// its static type; the list converts it back.
class ISelectableItemsList {
public:
    virtual ~ISelectableItemsList() = default;

    virtual void OnItemSelected(engine::Component* selectedItem) = 0;
    virtual void OnItemDeSelected(engine::Component* deSelectedItem) = 0;

    // Lets items hold the list through a weak engine::Handle.
    virtual std::weak_ptr<engine::Lifetime> GetLifetime() const = 0;
};

} // namespace tintwell
