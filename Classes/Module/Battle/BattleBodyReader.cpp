#include "BattleBodyReader.h"

#include <cstdio>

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

std::string formatCallArgs(std::initializer_list<double> values)
{
    std::string text;
    for (double v : values) {
        char number[32];
        std::snprintf(number, sizeof(number), "%.10g", v);
        if (!text.empty())
            text += ",";
        text += number;
    }
    return text;
}
