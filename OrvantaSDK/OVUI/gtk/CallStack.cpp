/*
 * Captures the current call stack with backtrace and returns one symbol line per frame.
 */
#include "OVUICallStack.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace ovui {

std::vector<std::string> CallStack::symbols()
{
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // backtrace_symbols returns one block that std::free releases; if it returns null, the loop
    // adds nothing.
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, count), &std::free);
    std::vector<std::string> out;
    for (int i = 0; names && i < count; ++i)
        out.emplace_back(names.get()[i]);
    return out;
}

}  // namespace ovui
