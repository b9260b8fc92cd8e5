/*
 * Keeps the head of the runtime class list and prepends each record as its static list entry is
 * constructed.
 */
#include "SCRuntimeClass.h"

namespace VIZeridu {

SCRuntimeClass* SCRuntimeClass::pFirstClass = nullptr;

SCRuntimeClassListEntry::SCRuntimeClassListEntry(SCRuntimeClass* record)
{
    record->nextClass = SCRuntimeClass::pFirstClass;
    SCRuntimeClass::pFirstClass = record;
}

}  // namespace VIZeridu
