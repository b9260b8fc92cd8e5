// Hints to the platform's memory manager about buffers the engine is about to fill.
#pragma once

#include <cstddef>

namespace core2d {

// The buffer is large and will be written from start to end soon: where the platform can, it
// backs it with large pages, so that filling it costs a few page faults instead of one per
// 4 KiB (which dominated receiving a large body into memory). Only a hint; nothing changes in
// the buffer's contents or lifetime.
void ccAdviseLargeBuffer(void* data, std::size_t size);

}  // namespace core2d
