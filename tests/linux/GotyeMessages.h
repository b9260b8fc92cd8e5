// Messages as the messaging service delivers them, for the tests of the messaging bridges.
#pragma once

#include <memory>
#include <string>

#include "GotyeMessage.h"

namespace vqtest {

// Media messages get a download address of their own.
inline GotyeMessagePtr gotyeMessage(int64_t id, int32_t type, const GotyeChatTarget& from, const GotyeChatTarget& to)
{
    auto m = std::make_shared<GotyeMessage>();
    m->msgID = id;
    m->type = type;
    m->sender = from;
    m->receiver = to;
    if (type != GotyeMessageTypeText)
        m->media.downloadURL = "http://media/" + std::to_string(id);
    return m;
}

}  // namespace vqtest
