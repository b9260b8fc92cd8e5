#include "BattleBodyReader.h"

#include "WSTransData.h"

using HttpDataTrans::WSTransData;

void skipMessageBody(WSTransData* msg)
{
    if (!msg)
        return;
    // Every read takes at least the tag byte, so the loop ends at the end of the body.
    while (msg->getReadPos() < msg->getLength()) {
        if (msg->getBuffer()[msg->getReadPos()] == HttpDataTrans::WSTagString)
            msg->ReadStringFormData();
        else
            msg->ReadIntFormData();
    }
}
