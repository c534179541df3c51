#pragma once

#include <cstddef>

namespace Engine::Heap {

// What the client keeps: more than its largest screen and a table allocate in one frame.
inline constexpr std::size_t ClientBytes = std::size_t{32} << 20;

// Gives the main thread's heap `bytes` of memory touched once, and keeps that much of what is freed
// from then on instead of handing it back to the system. A screen's first build or a table's first
// deal allocates thousands of small blocks in one frame; from a fresh heap each new page costs a
// fault in that frame. Called once as the client starts; a later call changes nothing. Where the C
// library does not allow it, nothing is done.
void KeepWarm(std::size_t bytes = ClientBytes);

} // namespace Engine::Heap
