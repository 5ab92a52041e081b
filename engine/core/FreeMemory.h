#pragma once

namespace engine {

// Once at the start of an app: pictures and other large blocks are always mapped on their own, so that
// freeing one gives its memory back. Left alone, the allocator raises its threshold after the first
// large block is freed and carves later pictures out of a heap that does not shrink.
void KeepLargeBlocksMapped();

// Hands the allocator's free memory back to the system, once a screen's pictures are gone, so that
// resident memory falls back rather than staying at its peak.
void ReturnFreeMemory();

} // namespace engine
