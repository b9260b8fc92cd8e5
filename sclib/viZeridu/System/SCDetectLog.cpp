/*
 * A singleton that is never freed and a scoped tracer; every one of their calls does nothing.
 */
#include "SCDetectLog.h"

namespace VIZeridu {

SCDetectLog* SCDetectLog::getSingleton()
{
    static SCDetectLog* instance = new SCDetectLog();
    return instance;
}

void SCDetectLog::pushLog(const char*) {}
void SCDetectLog::popLog() {}

SCDetectLogObject::SCDetectLogObject(const char*, const char*, int) {}
SCDetectLogObject::~SCDetectLogObject() = default;

}  // namespace VIZeridu
