// Calling a script's global function by name from game code, through the installed script
// engine; without an engine nothing is called.
#pragma once

// The function's numeric result, or 0 (also without an engine).
int callScriptGlobal(const char* name);
