// What the item service's message handlers share: calling a script global by name, closing
// the waiting indicator, and knowing when a body has no value left.
#pragma once

#include "CCScriptSupport.h"
#include "SCActivityIndicator.h"
#include "WSTransData.h"

namespace itemmessages {

inline void callScriptGlobal(const char* name)
{
    if (core2d::CCScriptEngineProtocol* engine = core2d::CCScriptEngineManager::sharedManager()->getScriptEngine())
        engine->executeGlobalFunction(name);
}

inline void closeIndicator()
{
    VIZeridu::SCActivityIndicator::getSingleton()->close();
}

// Counts come from the server as sent; a loop over them ends with the body.
inline bool bodyLeft(HttpDataTrans::WSTransData* data)
{
    return data->getReadPos() < data->getLength();
}

}  // namespace itemmessages
