#include "BattleActionMemory.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VQ_ACTION_MEMORY_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VQ_ACTION_MEMORY_HEAP 1
#endif
#endif

namespace BattleActionMemory {

#ifdef VQ_ACTION_MEMORY_HEAP

void* take(std::size_t size)
{
    return ::operator new(size);
}

void give(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

#else

namespace {

// Blocks start on a cache line and fill whole lines: the base action is one line, and what a
// kind of action reads at its step sits in the line after.
constexpr std::size_t kGrain = 64;
// Every battle action is well below this; a larger one goes to the general heap.
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kSlabBytes = 32 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// The blocks given back, one list per size class. Never handed back to the heap: a battle
// makes about as many actions at every turn as at its peak.
FreeBlock* freeLists[kClasses] = {};
// The rest of the slab that fresh blocks are cut from.
char* slabNext = nullptr;
char* slabEnd = nullptr;

std::size_t classOf(std::size_t size)
{
    return size == 0 ? 0 : (size - 1) / kGrain;
}

}  // namespace

void* take(std::size_t size)
{
    if (size > kLargest)
        return ::operator new(size);
    const std::size_t index = classOf(size);
    if (FreeBlock* block = freeLists[index]) {
        freeLists[index] = block->next;
        return block;
    }
    const std::size_t bytes = (index + 1) * kGrain;
    if (static_cast<std::size_t>(slabEnd - slabNext) < bytes) {
        // The tail of the old slab is too short for this size; it stays unused. Each slab
        // starts with the address of the one before, so that all stay reachable.
        char* slab = static_cast<char*>(::operator new(kSlabBytes, std::align_val_t(kGrain)));
        *reinterpret_cast<char**>(slab) = slabEnd ? slabEnd - kSlabBytes : nullptr;
        slabNext = slab + kGrain;
        slabEnd = slab + kSlabBytes;
    }
    void* block = slabNext;
    slabNext += bytes;
    return block;
}

void give(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    const std::size_t index = classOf(size);
    free->next = freeLists[index];
    freeLists[index] = free;
}

#endif

}  // namespace BattleActionMemory
