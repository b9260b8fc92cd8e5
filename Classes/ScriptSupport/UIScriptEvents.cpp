/*
 * Holds one process-wide receiver pointer, set and read without ownership.
 */
#include "UIScriptEvents.h"

namespace {
UIScriptEventReceiver* s_receiver = nullptr;
}  // namespace

UIScriptEventReceiver* getUIScriptEventReceiver()
{
    return s_receiver;
}

void setUIScriptEventReceiver(UIScriptEventReceiver* receiver)
{
    s_receiver = receiver;
}
