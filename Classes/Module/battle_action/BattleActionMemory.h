// Where battle actions live. A battle makes and deletes a handful of small actions per unit
// and cycle, hundreds a second; the general heap spreads them over memory and spends a call on
// each. Here a freed action's block waits in a list of its size and the next action of that
// size takes it, and fresh blocks are cut in runs from one slab, so a cycle's actions sit
// side by side, each starting on a cache line. Main thread only, as every battle action is.
//
// Builds with AddressSanitizer use the general heap: a reused block would hide an action
// touched after it was deleted, which is what those builds are for.
#pragma once

#include <cstddef>

namespace BattleActionMemory {

// A block of at least `size` bytes, aligned as `new` aligns.
void* take(std::size_t size);
// Gives back a block that take returned for the same size. Null does nothing.
void give(void* block, std::size_t size) noexcept;

}  // namespace BattleActionMemory
