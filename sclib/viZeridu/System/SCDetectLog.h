// The trace log: the sink that the game's log function hands its finished lines to, and the
// scoped tracer placed at the top of traced functions. This client keeps no trace: both
// accept their calls and discard them.
#pragma once

#include "CCObject.h"
#include "SCString.h"

namespace VIZeridu {

class SCDetectLog : public core2d::CCObject {
public:
    // Created on first use and kept for the whole process.
    static SCDetectLog* getSingleton();

    void pushLog(const char* line);
    void popLog();
};

// Marks the entry and exit of a scope by its construction and destruction.
class SCDetectLogObject {
public:
    SCDetectLogObject(const char* file, const char* function, int line);
    ~SCDetectLogObject();

private:
    SCString m_record;  // stays empty
};

}  // namespace VIZeridu
