/*
 * Formats a printf-style message into a fixed stack line and hands it to the trace-log singleton
 * with pushLog and then popLog.
 */
#include "scLog.h"

#include <cstdarg>
#include <cstdio>

#include "SCDetectLog.h"

void scLog(char const* format, ...)
{
    // Zeroed first, so a null format still sends an empty, terminated line.
    char line[1024] = {};
    if (format) {
        va_list args;
        va_start(args, format);
        // vsnprintf cuts at sizeof(line) - 1 and always terminates.
        vsnprintf(line, sizeof(line), format, args);
        va_end(args);
    }
    VIZeridu::SCDetectLog* log = VIZeridu::SCDetectLog::getSingleton();
    log->pushLog(line);
    log->popLog();
}
