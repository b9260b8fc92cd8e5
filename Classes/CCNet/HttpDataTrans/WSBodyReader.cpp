#include "WSBodyReader.h"

#include "WSTransData.h"

namespace HttpDataTrans {

bool readWholeInt(WSTransData* msg, int32_t& value)
{
    value = 0;
    if (!msg || msg->getReadPos() >= msg->getLength())
        return false;
    const unsigned at = msg->getReadPos();
    unsigned width = 0;
    switch (msg->getBuffer()[at]) {
    case WSTagByte: width = 1; break;
    case WSTagShort: width = 2; break;
    case WSTagInt: width = 4; break;
    default: break;
    }
    value = msg->ReadIntFormData();
    if (width && msg->getReadPos() == at + 1 + width)
        return true;
    value = 0;
    return false;
}

void skipMessageBody(WSTransData* msg)
{
    if (!msg)
        return;
    // Every read takes at least the tag byte, so the loop ends at the end of the body.
    while (msg->getReadPos() < msg->getLength()) {
        if (msg->getBuffer()[msg->getReadPos()] == WSTagString)
            msg->ReadStringFormData();
        else
            msg->ReadIntFormData();
    }
}

}  // namespace HttpDataTrans
