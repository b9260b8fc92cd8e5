// A worker thread's holder of platform-side autoreleased objects. The engine's pools are per
// frame on the main thread and Linux has no per-thread platform pool, so there is nothing to hold.
#pragma once

namespace core2d {

class CCThread {
public:
    CCThread() = default;
    ~CCThread() = default;
    void createAutoreleasePool() {}
};

}  // namespace core2d
