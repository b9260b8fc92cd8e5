// Finds the file of a UI resource name: the high-definition UI folder first, then the common
// folder, then the name itself, through the resource lookup.
#pragma once

#include "SCString.h"

namespace VIZeridu {

class SCAnimationHelp {
public:
    static SCAnimationHelp* getSingleton();

    // The full path of the first candidate that exists, or null (also for a null name).
    // Autoreleased, or with autoreleased false a new object that the caller releases. The
    // third argument is accepted for callers and not read.
    SCString* getRealUIResourcePath(const char* name, bool autoreleased, bool ignored);

private:
    SCAnimationHelp() = default;
};

}  // namespace VIZeridu
