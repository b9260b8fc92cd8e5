// What the item service's message handlers share: closing the waiting indicator and knowing
// when a body has no value left (script globals are called through ScriptGlobal.h).
#pragma once

#include "SCActivityIndicator.h"
#include "ScriptGlobal.h"
#include "WSTransData.h"

namespace itemmessages {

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
