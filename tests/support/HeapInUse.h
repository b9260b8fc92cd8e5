// The bytes the process's allocator has handed out and not yet taken back: the sanitizer's
// count in sanitized builds (which replace the allocator), glibc's otherwise. Tests compare two
// readings to tell that repeated work leaves memory where it was.
#pragma once

#include <cstddef>

namespace vqtest {

size_t heapInUse();

}  // namespace vqtest
