// The call stack of the calling thread, for crash reports.
#pragma once

#include <string>
#include <vector>

namespace ovui {

class CallStack {
public:
    static constexpr int kMaxFrames = 64;

    // One text per frame, innermost first (this call's own frame included), as the system
    // names them; empty when the system cannot tell.
    static std::vector<std::string> symbols();
};

}  // namespace ovui
