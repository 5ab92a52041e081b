#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "kit/list/ISelectableItemsList.h"
#include "kit/list/SelectableItem.h"

#include <concepts>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace tintwell {

// A list of tappable items built from a data source, keeping one current selection. Each data element
// gets a copy of the item template under itemsContentRoot; items report taps back through
// ISelectableItemsList. Items are told apart by identity, never by their data.
template <class TItemData, class TSelectableItem>
requires std::derived_from<TSelectableItem, SelectableItem<TItemData>>
class SelectableItemsListController : public engine::Component, public ISelectableItemsList {
public:
    engine::Handle<TSelectableItem> selectableItemTemplate;
    engine::Handle<engine::Object> itemsContentRoot;
    engine::Event<TSelectableItem*> onItemSelected;
    engine::Event<TSelectableItem*> onItemDeSelected;

    // Every item created since the last Clear, in the data source's order.
    const std::vector<engine::Handle<TSelectableItem>>& Children() const { return children; }
    TSelectableItem* CurrentSelectedItem() const { return currentSelectedItem.Get(); }

    void OnItemSelected(engine::Component* selectedItem) final { OnItemSelected(Convert(selectedItem)); }
    void OnItemDeSelected(engine::Component* deSelectedItem) final {
        OnItemDeSelected(Convert(deSelectedItem));
    }
    std::weak_ptr<engine::Lifetime> GetLifetime() const final { return engine::Component::GetLifetime(); }

    // Replaces every item with a fresh, unselected one per element of the data source.
    virtual void Initialize() {
        Clear();
        for (auto& element : GetItems())
            InitializeDataSourceItem(element);
    }
    virtual void InitializeDataSourceItem(TItemData itemData) {
        TSelectableItem* templateItem = selectableItemTemplate.Get();
        engine::Object* root = itemsContentRoot.Get();
        if (!templateItem || !root)
            throw std::logic_error("a selectable-items list needs its item template and content root");
        engine::Object* copy = GetScene().Instantiate(templateItem->GetObject(), root);
        auto* item = copy->GetComponent<TSelectableItem>();
        item->Initialize(this, std::move(itemData));
        OnSelectableItemInitialized(item);
        children.emplace_back(item);
    }
    virtual void OnSelectableItemInitialized(TSelectableItem*) {}
    // How a selection made by code is done: with or without re-selecting the current item.
    virtual void SelectItem(TSelectableItem* itemToSelect) = 0;
    virtual void OnItemSelected(TSelectableItem* selectedItem) {
        if (auto* current = currentSelectedItem.Get(); current && current != selectedItem)
            current->DeSelect();
        currentSelectedItem = selectedItem;
        onItemSelected.Invoke(selectedItem);
    }
    virtual void OnItemDeSelected(TSelectableItem* deselectedItem) {
        onItemDeSelected.Invoke(deselectedItem);
    }
    virtual std::vector<TItemData> GetItems() = 0;

    // Releases every item through its Destroy; nothing is deselected and no event is raised.
    void Clear() {
        for (auto& child : children)
            if (auto* item = child.Get())
                item->Destroy();
        children.clear();
        currentSelectedItem = nullptr;
    }

protected:
    SelectableItemsListController() = default;
    SelectableItemsListController(const SelectableItemsListController& other)
        : engine::Component(other), ISelectableItemsList(other),
          selectableItemTemplate(other.selectableItemTemplate), itemsContentRoot(other.itemsContentRoot),
          onItemSelected(other.onItemSelected), onItemDeSelected(other.onItemDeSelected) {}

    std::vector<engine::Handle<TSelectableItem>> children;
    engine::Handle<TSelectableItem> currentSelectedItem;

private:
    static TSelectableItem* Convert(engine::Component* item) {
        if (!item)
            return nullptr;
        auto* converted = dynamic_cast<TSelectableItem*>(item);
        if (!converted)
            throw std::bad_cast();
        return converted;
    }
};

} // namespace tintwell
