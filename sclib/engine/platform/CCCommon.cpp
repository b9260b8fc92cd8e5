/*
 * Formats log lines behind a fixed prefix in a stack buffer and hands them to a replaceable sink,
 * which defaults to standard output.
 */
#include "CCCommon.h"

#include <cstdarg>
#include <cstdio>

namespace core2d {

namespace {

void writeToStdout(const char* line)
{
    std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
}

CCLogSink g_logSink = writeToStdout;

}  // namespace

void CCSetLogSink(CCLogSink sink)
{
    // Passing null restores the default, so g_logSink is never null.
    g_logSink = sink ? sink : writeToStdout;
}

void CCLog(const char* format, ...)
{
    static const char kPrefix[] = "Core2d: ";
    // The buffer holds the prefix, up to kMaxLogLen bytes of text, and the terminator.
    char text[sizeof(kPrefix) - 1 + kMaxLogLen + 1];
    int used = std::snprintf(text, sizeof(text), "%s", kPrefix);
    va_list args;
    va_start(args, format);
    std::vsnprintf(text + used, kMaxLogLen + 1, format, args);  // cuts at kMaxLogLen bytes
    va_end(args);
    g_logSink(text);
}

}  // namespace core2d
