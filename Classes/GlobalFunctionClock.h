// The engine clock as scripts and the game read it, and the scripts' log line.
#pragma once

// Milliseconds of the engine clock, wrapping in 32 bits.
int getCurrentTime();
// The engine clock in units of 10 ms, wrapping in 32 bits; only differences are meaningful.
unsigned int currentTimeInMS();
void luaLog(const char* text);
