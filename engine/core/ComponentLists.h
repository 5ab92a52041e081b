#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeKey.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

// An object's components by type: the first time a type is asked for, one cast per component finds
// those of that type (a class or an interface it implements), in the object's order; the list is kept
// until the object's components change, so lookups on per-frame paths cost no cast. A list holds
// destroyed components until they are removed: readers skip them. A list read stays valid until a
// component is added to or removed from the object.
class ComponentLists {
public:
    struct Entry {
        Component* component;
        void* typed; // the same component as the list's type
    };

    template <class T>
    const std::vector<Entry>& Of(const std::vector<std::unique_ptr<Component>>& components) const {
        using Type = std::remove_cv_t<T>;
        const TypeKey type = TypeKeyOf<Type>();
        if (last_ && last_->type == type)
            return last_->entries;
        for (const auto& list : lists_)
            if (list->type == type) {
                last_ = list.get();
                return list->entries;
            }
        auto& list = lists_.emplace_back(std::make_unique<List>(List{type, {}}));
        for (const auto& c : components)
            if (Type* typed = dynamic_cast<Type*>(c.get()))
                list->entries.push_back({c.get(), typed});
        last_ = list.get();
        return list->entries;
    }

    void Clear() {
        lists_.clear();
        last_ = nullptr;
    }

private:
    struct List {
        TypeKey type;
        std::vector<Entry> entries;
    };
    // Each list on its own, so that asking for one type keeps another's list where it is.
    mutable std::vector<std::unique_ptr<List>> lists_;
    // The list read last: a rect's walk up its parents asks for one type again and again.
    mutable const List* last_ = nullptr;
};

} // namespace engine
