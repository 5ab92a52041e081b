#include "engine/gfx/PropertyId.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

struct TransparentHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Names are never forgotten: a run names a few dozen properties.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, int, TransparentHash, std::equal_to<>> ids;
    std::deque<std::string> names; // by id; a deque keeps each name where it is
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

PropertyId::PropertyId(std::string_view name) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    if (const auto found = registry.ids.find(name); found != registry.ids.end()) {
        value_ = found->second;
        return;
    }
    value_ = static_cast<int>(registry.names.size());
    registry.names.emplace_back(name);
    registry.ids.emplace(registry.names.back(), value_);
}

std::string_view PropertyId::Name() const {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    return registry.names[static_cast<std::size_t>(value_)];
}

} // namespace engine
