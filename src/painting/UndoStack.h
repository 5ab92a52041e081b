#pragma once

#include "engine/gfx/RenderTexture.h"

#include <cstddef>
#include <list>
#include <memory>
#include <vector>

namespace tintwell {

// Snapshots of the paint layer, newest first, at most MaxUndoSteps of them. The stack owns what it
// holds: it releases the snapshots it drops and those left when destroyed. A snapshot handed out by
// RemoveFromUndoStack belongs to the caller.
class UndoStack {
public:
    // Throws std::invalid_argument when maxUndoSteps is below 1.
    explicit UndoStack(int maxUndoSteps);
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;
    UndoStack(UndoStack&&) = default;
    UndoStack& operator=(UndoStack&& other) noexcept;
    ~UndoStack() { Destroy(); }

    int MaxUndoSteps() const { return maxUndoSteps; }
    std::size_t Count() const { return snapshots.size(); }

    // When full, releases and drops the oldest first. A null snapshot is ignored.
    void SaveIntoUndoStack(std::shared_ptr<engine::RenderTexture> snapShot);
    // The newest snapshot, taken out without being released. Throws std::logic_error when empty.
    std::shared_ptr<engine::RenderTexture> RemoveFromUndoStack();
    // The newest snapshot, left in place. Throws std::logic_error when empty.
    const std::shared_ptr<engine::RenderTexture>& Peek() const;
    // Releases every snapshot and empties the stack.
    void Destroy();
    // As Destroy, with the snapshots' pixels handed to `freed` (RenderTexture::Release).
    void Destroy(std::vector<std::shared_ptr<engine::TilePixels>>& freed);

private:
    int maxUndoSteps;
    std::list<std::shared_ptr<engine::RenderTexture>> snapshots;
};

} // namespace tintwell
