#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

// Multicast event. Persistent listeners are the bindings the composition root makes; run-time
// listeners come and go. Listeners added or removed while the event is being raised take effect
// for the next raise (a removed listener is not called again).
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy (Instantiate) carries the persistent bindings only, as fresh entries of its own.
    Event(const Event& other) {
        for (auto& e : other.persistent_)
            AddPersistentListener(e->listener);
    }
    Event& operator=(const Event& other) {
        if (this != &other) {
            persistent_.clear();
            RemoveAllListeners();
            for (auto& e : other.persistent_)
                AddPersistentListener(e->listener);
        }
        return *this;
    }

    void AddPersistentListener(Listener listener) { persistent_.push_back(Make(std::move(listener))); }
    ListenerId AddListener(Listener listener) {
        auto entry = Make(std::move(listener));
        runtime_.push_back(entry);
        return entry->id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(runtime_, [&](const std::shared_ptr<Entry>& e) {
            if (e->id != id)
                return false;
            e->removed = true;
            return true;
        });
    }
    // Removes the run-time listeners; the persistent ones stay.
    void RemoveAllListeners() {
        for (auto& e : runtime_)
            e->removed = true;
        runtime_.clear();
    }
    std::size_t ListenerCount() const { return persistent_.size() + runtime_.size(); }
    std::size_t PersistentListenerCount() const { return persistent_.size(); }

    void Invoke(Args... args) const {
        std::vector<std::shared_ptr<Entry>> snapshot = persistent_;
        snapshot.insert(snapshot.end(), runtime_.begin(), runtime_.end());
        for (auto& e : snapshot)
            if (!e->removed)
                e->listener(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed = false;
    };
    std::shared_ptr<Entry> Make(Listener listener) {
        return std::make_shared<Entry>(Entry{++nextId_, std::move(listener)});
    }

    std::vector<std::shared_ptr<Entry>> persistent_;
    std::vector<std::shared_ptr<Entry>> runtime_;
    ListenerId nextId_ = 0;
};

} // namespace engine
