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

bool readWholeInt(WSTransData* msg, int32_t& value)
{
    value = 0;
    if (!msg || msg->getReadPos() >= msg->getLength())
        return false;
    const unsigned at = msg->getReadPos();
    unsigned width = 0;
    switch (msg->getBuffer()[at]) {
    case HttpDataTrans::WSTagByte: width = 1; break;
    case HttpDataTrans::WSTagShort: width = 2; break;
    case HttpDataTrans::WSTagInt: width = 4; break;
    default: break;
    }
    value = msg->ReadIntFormData();
    if (width && msg->getReadPos() == at + 1 + width)
        return true;
    value = 0;
    return false;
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
