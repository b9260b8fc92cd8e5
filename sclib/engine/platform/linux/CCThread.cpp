#include "CCThread.h"

namespace core2d {

// Linux has no per-thread platform pool, so there is nothing to make or to drain.
CCThread::~CCThread() = default;

void CCThread::createAutoreleasePool() {}

}  // namespace core2d
