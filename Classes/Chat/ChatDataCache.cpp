/*
 * Holds the chat's state in one singleton that is made on first use: line lists per channel,
 * descriptors, closed flags and sender lists. Each accessor checks its channel or kind against the
 * array bounds and answers an empty or zero value outside them, so callers may pass any number.
 * Line lookups by text or index read whichever channel was last set as current, so an index found
 * through one channel only fits that channel.
 */
#include "ChatDataCache.h"

#include <cstring>

#include "Hero.h"
#include "LanguageTextParser.h"

ChatDataCache* ChatDataCache::singleton = nullptr;

namespace {

// A descriptor's type, with the language keys of its short and full names.
struct DescriptorKeys {
    int type;
    const char* shortKey;
    const char* fullKey;
};

// Row i describes channel i. More rows than kDescribedChannels fail to compile.
constexpr DescriptorKeys kDescriptorKeys[ChatDataCache::kDescribedChannels] = {
    {2021, "str2055", "str2061"}, {2001, "str2058", "str2064"}, {2003, "str2056", "str2062"},
    {2005, "str2057", "str2063"}, {2000, "str2059", "str2065"}, {0, "str2054", "str2060"},
};

bool validChannel(int channel) { return channel >= 0 && channel < ChatDataCache::kChannels; }
bool described(int channel) { return channel >= 0 && channel < ChatDataCache::kDescribedChannels; }

}  // namespace

ChatDataCache* ChatDataCache::getSingleton()
{
    if (!singleton)
        singleton = new ChatDataCache();
    return singleton;
}

void ChatDataCache::purgeSingleton()
{
    CC_SAFE_RELEASE_NULL(singleton);
}

ChatDataCache::ChatDataCache()
{
    // The names are looked up once, here, and stay fixed for the life of the cache.
    for (int i = 0; i < kDescribedChannels; ++i)
        descriptors[i] = {kDescriptorKeys[i].type, LTParser(kDescriptorKeys[i].shortKey),
                          LTParser(kDescriptorKeys[i].fullKey)};
}

void ChatDataCache::addMessageWithType(int channel, const char* text)
{
    if (!text || !validChannel(channel))
        return;
    std::deque<std::string>& list = channelLines[channel];
    if (list.size() >= static_cast<size_t>(lineCap))
        list.pop_front();
    list.emplace_back(text);
}

int ChatDataCache::getMsgIndexWithMsg(const char* text) const
{
    if (!text || !validChannel(currentChannel))
        return -1;
    // The list searched is the current channel's, not one passed in.
    const std::deque<std::string>& list = channelLines[currentChannel];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == text)
            return static_cast<int>(i);
    return -1;
}

const char* ChatDataCache::getMsgWithIndex(int i) const
{
    if (!validChannel(currentChannel))
        return "";
    const std::deque<std::string>& list = channelLines[currentChannel];
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[i].c_str() : "";
}

const std::deque<std::string>& ChatDataCache::lines(int channel) const
{
    // A static empty list lets a bad channel still get a valid reference.
    static const std::deque<std::string> none;
    return validChannel(channel) ? channelLines[channel] : none;
}

bool ChatDataCache::isClosedChannel(int channel) const
{
    if (!validChannel(channel))
        return false;
    return closed[channel <= kSystemChannel ? channel : 0] != 0;
}

void ChatDataCache::setClosedFlag(int channel, bool isClosed)
{
    if (validChannel(channel))
        closed[channel] = isClosed ? 1 : 0;
}

bool ChatDataCache::getClosedFlag(int channel) const { return validChannel(channel) && closed[channel] != 0; }

const char* ChatDataCache::getChannelFullName(int channel) const
{
    return described(channel) ? descriptors[channel].fullName.c_str() : "";
}

int ChatDataCache::getChannelType(int channel) const { return described(channel) ? descriptors[channel].type : 0; }

std::vector<chat_objinfo> ChatDataCache::getchatVector(int kind) const
{
    // The list is returned as a copy, so changes to it do not reach the cache.
    return kind >= 0 && kind < kSenderKinds ? senderLists[kind] : std::vector<chat_objinfo>();
}

std::string ChatDataCache::getchat_playname(int kind, int i) const
{
    if (kind < 0 || kind >= kSenderKinds || i < 0 || static_cast<size_t>(i) >= senderLists[kind].size())
        return "";
    return senderLists[kind][i].name;
}

int ChatDataCache::getMessageObjinfo(const char* name, int kind) const
{
    if (!name || !*name || kind < 0 || kind >= kSenderKinds)
        return -1;
    if (std::strcmp(name, LTParser("str0039")) == 0 || Hero::getSingleton()->getName() == name)
        return -1;
    const std::vector<chat_objinfo>& list = senderLists[kind];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::vector<chat_objinfo>& ChatDataCache::senders(int kind)
{
    // A bad kind gets one shared empty list, cleared on each such call, so anything written
    // through it is lost at the next bad call.
    static std::vector<chat_objinfo> none;
    if (kind < 0 || kind >= kSenderKinds) {
        none.clear();
        return none;
    }
    return senderLists[kind];
}
