/*
 * Keeps the snapshots in a list whose front is the newest: saving pushes at the front and evicts
 * from the back, while removing and peeking take the front. A snapshot that the stack drops is
 * released first; one that is removed leaves unreleased.
 */
#include "painting/UndoStack.h"

#include <stdexcept>
#include <string>

namespace tintwell {

UndoStack::UndoStack(int maxUndoSteps) : maxUndoSteps(maxUndoSteps) {
    if (maxUndoSteps < 1)
        throw std::invalid_argument("an undo stack needs at least 1 step, not " +
                                    std::to_string(maxUndoSteps));
}

UndoStack& UndoStack::operator=(UndoStack&& other) noexcept {
    if (this != &other) {
        // Replacing the list alone would drop this stack's own snapshots without their Release
        // call.
        Destroy();
        maxUndoSteps = other.maxUndoSteps;
        snapshots = std::move(other.snapshots);
    }
    return *this;
}

void UndoStack::SaveIntoUndoStack(std::shared_ptr<engine::RenderTexture> snapShot) {
    if (!snapShot)
        return;
    // The limit is at least 1, so back() is never called on an empty list. With 3 of 3 held, one
    // goes and the push makes 3 again.
    while (snapshots.size() >= static_cast<std::size_t>(maxUndoSteps)) {
        snapshots.back()->Release();
        snapshots.pop_back();
    }
    snapshots.push_front(std::move(snapShot));
}

std::shared_ptr<engine::RenderTexture> UndoStack::RemoveFromUndoStack() {
    if (snapshots.empty())
        throw std::logic_error("RemoveFromUndoStack on an empty undo stack");
    std::shared_ptr<engine::RenderTexture> newest = std::move(snapshots.front());
    snapshots.pop_front();
    return newest;
}

const std::shared_ptr<engine::RenderTexture>& UndoStack::Peek() const {
    if (snapshots.empty())
        throw std::logic_error("Peek on an empty undo stack");
    return snapshots.front();
}

void UndoStack::Destroy() {
    std::vector<std::shared_ptr<engine::TilePixels>> freed;
    Destroy(freed);
}

void UndoStack::Destroy(std::vector<std::shared_ptr<engine::TilePixels>>& freed) {
    for (const auto& snapshot : snapshots)
        snapshot->Release(freed);
    snapshots.clear();
}

} // namespace tintwell
