// A game message body of tagged ints, with the read position after the id as the receiver
// leaves it for the handler.
#pragma once

#include <vector>

#include "WSTransData.h"

namespace vqtest {

inline HttpDataTrans::WSTransData gameMessage(unsigned short id, const std::vector<int>& ints)
{
    HttpDataTrans::WSTransData data(id);
    for (int v : ints)
        data.WriteInt(v);
    data.ReadInt();
    return data;
}

}  // namespace vqtest
