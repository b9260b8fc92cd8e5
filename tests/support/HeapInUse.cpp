#include "HeapInUse.h"

#if defined(__SANITIZE_ADDRESS__)
#define VQ_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VQ_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef VQ_HEAP_FROM_SANITIZER
// The sanitizer's run time has it; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace vqtest {

size_t heapInUse()
{
#ifdef VQ_HEAP_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

}  // namespace vqtest
