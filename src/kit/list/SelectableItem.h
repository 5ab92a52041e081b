#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "kit/list/ISelectableItemsList.h"

namespace tintwell {

// One tappable item of a selectable-items list: a component on the item's UI object. Derived items call
// the base of each operation first, then add their own visuals.
template <class TItemData>
class SelectableItem : public engine::Component {
public:
    bool IsSelected = false;
    TItemData ItemData{};
    engine::Handle<ISelectableItemsList> Parent;

    virtual void Initialize(ISelectableItemsList* parent, TItemData itemData) {
        Parent = parent;
        ItemData = std::move(itemData);
        IsSelected = false;
    }
    // Called once, when the list is cleared. Item kinds that must disappear with their list remove
    // their UI object here; the base keeps it.
    virtual void Destroy() {}
    virtual void Select(bool selectEvenItWasSelected) {
        if (!selectEvenItWasSelected && IsSelected)
            return;
        OnSelected();
        if (auto* parent = Parent.Get())
            parent->OnItemSelected(this);
    }
    void DeSelect() {
        if (!IsSelected)
            return;
        OnDeselected();
        if (auto* parent = Parent.Get())
            parent->OnItemDeSelected(this);
    }

protected:
    virtual void OnSelected() { IsSelected = true; }
    virtual void OnDeselected() { IsSelected = false; }
};

} // namespace tintwell
