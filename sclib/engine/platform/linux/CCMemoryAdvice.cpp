#include "CCMemoryAdvice.h"

#include <sys/mman.h>

#include <cstdint>

namespace core2d {

void ccAdviseLargeBuffer(void* data, std::size_t size)
{
    // Transparent huge pages of 2 MiB, asked for on the whole pages inside the buffer.
    constexpr std::uintptr_t kHugePage = 2u << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + size) & ~(kHugePage - 1);
    if (data && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace core2d
