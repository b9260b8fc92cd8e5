// A worker thread's holder of platform-side autoreleased objects: a worker makes one at its
// start and keeps it for its lifetime, so that objects the platform autoreleases on that thread
// are freed there. The engine's own pools are per frame on the main thread.
#pragma once

namespace core2d {

class CCThread {
public:
    CCThread() = default;
    ~CCThread();
    CCThread(const CCThread&) = delete;
    CCThread& operator=(const CCThread&) = delete;

    void createAutoreleasePool();
};

}  // namespace core2d
