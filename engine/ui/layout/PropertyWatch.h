#pragma once

#include <optional>
#include <tuple>

namespace engine {

// Tells whether a component's plain properties changed since it last looked: the layout asks its
// components this at every frame and runs only when one did (or when something else it depends on
// changed), instead of at every frame. The first look counts as a change.
template <class... T>
class PropertyWatch {
public:
    bool Changed(const T&... now) {
        std::tuple<T...> current{now...};
        const bool changed = !last_ || *last_ != current;
        last_ = std::move(current);
        return changed;
    }

private:
    std::optional<std::tuple<T...>> last_;
};

} // namespace engine
