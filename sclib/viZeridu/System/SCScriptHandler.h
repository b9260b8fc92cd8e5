// Script handler ids kept by native objects. A handler id names a script function in the script
// engine's registry; an object that drops or replaces one lets the engine forget the function.
#pragma once

namespace VIZeridu {

// Stores handler in slot (0: none); the id held before, when another one, is forgotten.
void replaceScriptHandler(int& slot, int handler);

}  // namespace VIZeridu
