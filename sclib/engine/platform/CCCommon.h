// Logging shared by the whole engine.
#pragma once

namespace core2d {

// Largest formatted log text; longer texts are cut to this many bytes.
constexpr int kMaxLogLen = 16 * 1024;

// Prints "Core2d: " and the printf-style formatted text, one line, to standard output.
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where log lines go; the default writes to standard output. Tests install a recorder.
using CCLogSink = void (*)(const char* line);
void CCSetLogSink(CCLogSink sink);

}  // namespace core2d
