// The trace-log call of the engine layer and of the game above it: formats one line and hands
// it to the trace log.
#pragma once

// Formats printf-style into a line of at most 1023 bytes (longer texts are cut) and passes it
// to the trace log's sink. Never fails.
void scLog(char const* format, ...) __attribute__((format(printf, 1, 2)));
