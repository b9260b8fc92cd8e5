// The chat window's text: typed text into chat markup, lines into the channel boxes, sending,
// and the channel settings file.
#include <algorithm>
#include <cstring>
#include <fstream>

#include "CCCommon.h"
#include "ChatController.h"
#include "ChatControllerParts.h"
#include "ChatDataCache.h"
#include "ChatProcessor.h"
#include "GlobalFunctionTips.h"
#include "Hero.h"
#include "Item.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "LuaReCall.h"
#include "SCEdit.h"
#include "SCInputStream.h"
#include "SCOutputStream.h"
#include "SCFile.h"
#include "SCPath.h"
#include "SCTextBox.h"
#include "ScriptGlobal.h"

using namespace chatparts;
using VIZeridu::SCString;

namespace {

const char* const kChannelSetFile = "Chat_ChannelSet_Info";
// Channels 0-4 have a closed flag in the settings file, one 32-bit integer each.
constexpr int kStoredFlags = 5;
constexpr size_t kChannelSetBytes = kStoredFlags * 4;
// Item links name this link kind.
constexpr int kItemLinkKind = 1032001;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number of a run of digits; runs beyond 9 digits stay at the largest 9-digit value, so
// that any run gives a defined number (code lengths only ask whether it reaches 10 or 100).
uint32_t runValue(const std::string& text, size_t from, size_t length)
{
    uint32_t value = 0;
    for (size_t i = from; i < from + length; ++i) {
        value = value * 10 + uint32_t(text[i] - '0');
        if (value > 999999999u)
            return 999999999u;
    }
    return value;
}

// Digits a bag-slot or colour code takes.
size_t codeLength(uint32_t value) { return value < 10 ? 1 : value < 100 ? 2 : 3; }

// The script hook of a link code, by its letter.
const char* linkHook(char letter)
{
    switch (letter) {
    case 'k':
        return "titleAnalytic";
    case 'l':
        return "achievementAnalytic";
    case 'm':
        return "partnerAnalytic";
    default:
        return nullptr;
    }
}

// Each placeholder of typed text takes the next text of its queue, in this order.
struct Placeholder {
    const char* token;
    ChatDataCache::LinkQueue queue;
};
constexpr Placeholder kPlaceholders[] = {
    {"[skill]", ChatDataCache::kSkillLinks},
    {"[task]", ChatDataCache::kTaskLinks},
    {"[title]", ChatDataCache::kTitleLinks},
    {"[achievement]", ChatDataCache::kAchievementLinks},
};

void replacePlaceholders(std::string& text)
{
    ChatDataCache* store = ChatDataCache::getSingleton();
    for (const Placeholder& placeholder : kPlaceholders) {
        std::deque<std::string>& queue = store->linkQueue(placeholder.queue);
        const size_t length = std::strlen(placeholder.token);
        // The scan goes on after each inserted text: a link text holding the placeholder is
        // kept as it is.
        for (size_t at = text.find(placeholder.token); at != std::string::npos && !queue.empty();
             at = text.find(placeholder.token, at)) {
            text.replace(at, length, queue.front());
            at += queue.front().size();
            queue.pop_front();
        }
    }
}

// A box scrolled to its end.
void scrollToEnd(VIZeridu::SCTextBox* box) { box->setOffset(core2d::CCPoint(0, box->getContentSize().height)); }

}  // namespace

std::string ChatController::colorStr(int32_t type)
{
    switch (type % 10) {
    case 4:
        return "a";
    case 6:
        return "*3";
    case 7:
        return "*4";
    case 8:
        return "*7";
    case 9:
        return "*5";
    default:
        return "*0";
    }
}

int ChatController::lengthOfSpeakTo(const std::string& text)
{
    const std::string to = LTParser("str6039");
    const std::string said = LTParser("shuo");
    if (text.compare(0, to.size(), to) != 0)
        return -1;
    const size_t at = text.find(said);
    return at == std::string::npos ? -1 : static_cast<int>(at + said.size());
}

std::string ChatController::removeSpeakTo(const std::string& text)
{
    const int length = lengthOfSpeakTo(text);
    return length == -1 ? text : text.substr(static_cast<size_t>(length));
}

std::string ChatController::insertOrReplaceSpeakTo(const std::string& text, const std::string& name)
{
    return std::string(LTParser("str6039")) + name + LTParser("shuo") + removeSpeakTo(text);
}

// Typed text is copied byte by byte, except a code letter followed by a digit:
//   a<slot>  the item in that bag slot as a link "#(0,1032001,id,type)", colour and name;
//   b<n>     emoticon n (0-23) as "#(1000n,0)"; above 23 the text stays as typed;
//   e<n>     nothing of its own;
//   k, l, m  and a run of digits: the answer of the script hook given the digits.
// Each code is followed by the prefix. Slot and emoticon codes take one digit below 10, two
// below 100, else three (the emoticon's number is that of the digits taken: "b07" is
// emoticon 0 and the text "7"). Last, each link placeholder takes the next text of its queue.
std::string ChatController::parseEditText(const std::string& prefix, const std::string& text)
{
    std::string out;
    out.reserve(text.size() + prefix.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const char letter = text[i];
        const bool code = (letter == 'a' || letter == 'b' || letter == 'e' || linkHook(letter)) && i + 1 < n &&
                          isDigit(text[i + 1]);
        if (!code) {
            out += letter;
            ++i;
            continue;
        }
        size_t run = 1;
        while (i + 1 + run < n && isDigit(text[i + 1 + run]))
            ++run;
        const uint32_t value = runValue(text, i + 1, run);
        if (const char* hook = linkHook(letter)) {
            LuaReCall::getSingleton()->setText(text.substr(i + 1, run).c_str());
            callScriptGlobal(hook);
            out += LuaReCall::getSingleton()->getszText();
            out += prefix;
            i += 1 + run;
            continue;
        }
        if (letter == 'b') {
            if (value > kEmoticons - 1) {
                out += letter;
                ++i;
                continue;
            }
            const size_t taken = value < 10 ? 1 : 2;
            out += "#(" + std::to_string(10000 + runValue(text, i + 1, taken)) + ",0)" + prefix;
            i += 1 + taken;
            continue;
        }
        if (letter == 'a') {
            if (Item* item = ItemProcessor::getSingleton()->getItemByPlace(static_cast<int>(value))) {
                const int32_t type = static_cast<int32_t>(item->getIdType());
                out += "#(0," + std::to_string(kItemLinkKind) + "," + std::to_string(item->getID()) + "," +
                       std::to_string(type) + ")" + colorStr(type) + item->getName();
            }
        }
        out += prefix;
        i += 1 + codeLength(value);
    }
    replacePlaceholders(out);
    return out;
}

// ---- lines into boxes ----

void ChatController::addContent(VIZeridu::SCTextBox* box, const char* text)
{
    if (!box || !text)
        return;
    if (!std::strchr(text, '_')) {
        if (box->getLineCount() >= kBoxLines)
            box->removeTopLine();
        box->addLine(text, kWhite);
        return;
    }
    const auto pieces = SCString(text).split(SCString("_"));
    if (pieces.empty())
        return;
    if (box->getLineCount() >= kBoxLines) {
        // Never more than the box has: past that the box is empty.
        const size_t drops = std::min<size_t>(pieces.size(), box->getLineCount());
        for (size_t i = 0; i < drops; ++i)
            box->removeTopLine();
    }
    for (const auto& piece : pieces)
        box->addLine(piece.second.getData(), kWhite);
}

void ChatController::addTextWithIndex(int channel, const char* text)
{
    VIZeridu::SCTextBox* box = getChannelBox(channel);
    if (!box)
        return;
    if (box->getIsVisible()) {
        addContent(box, text);
        scrollToEnd(box);
        return;
    }
    if (VIZeridu::SCTextBox* overflow = getChannelBox(ChatDataCache::kOverflowChannel);
        overflow && overflow->getIsVisible()) {
        addContent(overflow, text);
        scrollToEnd(overflow);
    }
    setTextWithIndex(channel, ChatDataCache::getSingleton()->lines(channel));
}

void ChatController::setTextWithIndex(int channel, const std::deque<std::string>& lines)
{
    VIZeridu::SCTextBox* box = getChannelBox(channel);
    if (!box || lines.empty())
        return;
    const unsigned before = box->getLineCount();
    box->clear();
    if (before == 1) {
        for (const std::string& line : lines)
            addContent(box, line.c_str());
    } else {
        addContent(box, lines.back().c_str());
    }
    scrollToEnd(box);
}

// ---- the inputs ----

std::string ChatController::getEditText() const { return input ? input->getContentText() : ""; }

void ChatController::setEditText(const char* text)
{
    if (input)
        input->setContentText(text ? text : "");
}

void ChatController::setFriendName(const char* name)
{
    if (targetInput)
        targetInput->setContentText(name ? name : "");
    privateTarget = name ? name : "";
}

void ChatController::takeInputsOutOfInput()
{
    for (VIZeridu::SCEdit* edit : {input, targetInput})
        if (edit && edit->getIsInputing())
            edit->detachWithIME();
}

void ChatController::onWindowTouched(core2d::CCNode*) { takeInputsOutOfInput(); }

bool ChatController::onEditInsertText(VIZeridu::SCEdit* edit, const char* text, int length)
{
    if (edit != input || !text || length != 1 || text[0] != '\n')
        return false;
    onSendClicked(nullptr);
    return true;
}

// ---- sending ----

void ChatController::onSendClicked(core2d::CCNode*)
{
    takeInputsOutOfInput();
    if (currentChannel == ChatDataCache::kSystemChannel) {
        showMessage(LTParser("str6035"), 3);
        return;
    }
    if (!input || !Hero::getSingleton()->getHeroInfo())
        return;
    privateTarget = targetInput ? targetInput->getContentText() : "";
    if (currentChannel == ChatDataCache::kPrivateChannel && privateTarget.empty()) {
        showMessage(LTParser("str6038"), 3);
        return;
    }
    const std::string typed = input->getContentText();
    if (typed.empty()) {
        showMessage(LTParser("str6086"), 3);
        return;
    }
    sendChatMsg(typed, currentChannel);
    input->setContentText("");
}

// The slash form shows the player's own line (with its header) in the channel; only then
// does a typed line reach the window. The server hook sends nothing.
void ChatController::sendChatMsg(const std::string& text, int channel)
{
    ChatDataCache* store = ChatDataCache::getSingleton();
    ChatProcessor* chat = ChatProcessor::getSingleton();
    const std::string& prefix = store->getColourPrefix();
    std::string line = parseEditText(prefix, prefix + text);
    if (line.size() > kMaxSentBytes) {
        showMessage(LTParser("str6033"), 3);
        return;
    }
    const SCString hero = Hero::getSingleton()->getName();
    if (!text.empty() && text[0] == '/') {
        const SCString header = chat->getChatStr(channel, hero, privateTarget.c_str(), true, false);
        chat->addMessage(channel, (header.str() + line).c_str());
        if (line.size() >= 2)
            line.erase(0, 2);
    }
    if (store->isClosedChannel(channel))
        chat->addMessage(channel, LTParser("str6034"));
    else
        chat->sendTalkPacket(static_cast<short>(store->getChannelType(channel)), line.c_str(), privateTarget.c_str(),
                             hero);
}

// ---- the channel settings file ----

std::string ChatController::channelSetPath()
{
    return VIZeridu::SCPath::getSingleton()->getDocumentPath().str() + kChannelSetFile;
}

bool ChatController::getChannelSet()
{
    ChatDataCache* store = ChatDataCache::getSingleton();
    const std::string path = channelSetPath();
    if (!VIZeridu::SCFile::isFileExists(path.c_str())) {
        for (int channel = 0; channel < kStoredFlags; ++channel)
            store->setClosedFlag(channel, false);
        saveChannelSet();
        return true;
    }
    // The player can change the file: only its first 20 bytes are read, and integers it cuts
    // short count as 0 (open).
    char bytes[kChannelSetBytes] = {};
    std::ifstream file(path, std::ios::binary);
    file.read(bytes, sizeof bytes);
    const std::streamsize got = file.gcount();
    if (got <= 0)
        return false;
    VIZeridu::SCInputStream stream(bytes, static_cast<uint32_t>(got));
    for (int channel = 0; channel < kStoredFlags; ++channel)
        store->setClosedFlag(channel, static_cast<int32_t>(stream.readInt()) == 1);
    return true;
}

void ChatController::saveChannelSet()
{
    ChatDataCache* store = ChatDataCache::getSingleton();
    VIZeridu::SCOutputStream stream;
    for (int channel = 0; channel < kStoredFlags; ++channel)
        stream.writeInt(store->getClosedFlag(channel) ? 1 : 0);
    if (!stream.saveToFile(channelSetPath().c_str()))
        core2d::CCLog("chat: the channel settings could not be written");
}
