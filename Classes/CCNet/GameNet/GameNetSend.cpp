// The sender's object, its login state, the common sending step and the account requests.
#include "GameNetSend.h"

#include <cstdlib>

#include "CCCommon.h"
#include "CCScheduler.h"
#include "GameHost.h"
#include "GameLinkRecords.h"
#include "PlatformMsg.h"
#include "PlatformSDK.h"
#include "SCActivityIndicator.h"
#include "TableParser.h"
#include "WSDataTransThread.h"
#include "WSTransData.h"

using HttpDataTrans::WSDataTransThread;
using HttpDataTrans::WSTransData;

namespace {

// Bytes of a message: the length field and the tagged id, then each tagged value.
size_t encodedSize(const GameNetBody& body)
{
    // Two bytes of length plus three for the tagged id; each text adds three bytes and its length,
    // each number five. Example: a body {7, "ab"} gives 5 + 5 + 5 = 15 bytes.
    size_t size = 2 + 3;
    for (const GameNetValue& v : body)
        size += v.isText ? 3 + v.text.size() : 5;
    return size;
}

bool writeValue(WSTransData& data, const GameNetValue& value)
{
    // Judged by the bytes added: an empty text is reported as a failed append, yet written.
    const size_t before = data.getWritePos();
    if (value.isText)
        data.WriteString(value.text);
    else
        data.WriteInt(value.number);
    return data.getWritePos() == before + (value.isText ? 3 + value.text.size() : 5);
}

void showIndicator(float seconds)
{
    VIZeridu::SCActivityIndicator::getSingleton()->show(seconds);
}

}  // namespace

GameNetSend* GameNetSend::s_instance = nullptr;

GameNetSend* GameNetSend::getInstance()
{
    // Made on demand; after purgeInstance the next call builds a new sender and resolves the host
    // again.
    if (!s_instance)
        s_instance = new GameNetSend();
    return s_instance;
}

void GameNetSend::purgeInstance()
{
    // The pointer is cleared before the release, so any getInstance call from here on makes a new
    // sender rather than returning the released one.
    GameNetSend* old = s_instance;
    s_instance = nullptr;
    if (!old)
        return;
    // The scheduler holds the polls' target: unscheduled first, the object really goes.
    core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(old);
    old->release();
}

GameNetSend::GameNetSend() : m_gameHost(GameHost::current().resolve()) {}

GameNetSend::~GameNetSend()
{
    // The polls are scheduled with this object as target; dropping them keeps the scheduler from
    // stepping a freed sender. The retained script message is released with it.
    core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
    if (m_luaMsg)
        m_luaMsg->release();
}

void GameNetSend::refreshChannelLabel()
{
    const std::string label = Platform::PlatformSDK::getChannelLabel();
    m_channelLabel = label.empty() ? "velquor" : label;
}

int GameNetSend::clientVersion()
{
    // atoi reads the leading digits and gives 0 for text that starts with none, so a version text
    // of "12a" counts as 12.
    return std::atoi(TableParser::getSingleton()->getCurVersionDetail().getData());
}

bool GameNetSend::post(unsigned short id, const GameNetBody& body, GameNetWait wait)
{
    // The size is checked before anything is built, so an oversized body never reaches the link,
    // not even in part.
    const size_t size = encodedSize(body);
    if (size > WSTransData::kMaxLength) {
        core2d::CCLog("game message %u: %zu bytes do not fit in one message, not sent", unsigned(id), size);
        return false;
    }
    WSTransData* data = WSTransData::create(id);
    for (const GameNetValue& value : body) {
        if (!data || !writeValue(*data, value)) {
            core2d::CCLog("game message %u could not be built, not sent", unsigned(id));
            return false;
        }
    }
    // before shows the indicator ahead of the write, after once the message is handed to the link;
    // none shows nothing.
    if (wait.when == GameNetWait::kBefore)
        showIndicator(wait.seconds);
    WSDataTransThread::DefaultThread()->SendMsg(data);
    if (wait.when == GameNetWait::kAfter)
        showIndicator(wait.seconds);
    return true;
}

// ---- Login state ----------------------------------------------------------------------------

void GameNetSend::getLocalUidAndPassword(int& uid, std::string& password)
{
    TableParser::getSingleton()->getUidAndPassword(account_id, m_localPassword);
    uid = account_id;
    password = m_localPassword;
}

int GameNetSend::getGameServerId() const
{
    return GameLinkRecords::shared().server(m_serverIndex).ID;
}

void GameNetSend::seveUserName()
{
    // Uid 0 is the new-player case, so an account with no id or no password is never saved.
    if (m_uid >= 1 && !m_password.isEmpty())
        TableParser::getSingleton()->setUidAndPassword(m_uid, m_password.str());
}

void GameNetSend::SDKOnLogout()
{
    Platform::PlatformSDK::getSingleton()->OnLogout();
}

void GameNetSend::setlinkstr()
{
    m_gameHost = GameHost::current().testAddress1;
}

void GameNetSend::setlinkstr2()
{
    m_gameHost = GameHost::current().testAddress2;
}


// ---- Account requests -----------------------------------------------------------------------

void GameNetSend::send_heart_beat(int id)
{
    // The id is cut to 16 bits, so 65537 is sent as 1; the body is empty, five bytes in all.
    post(static_cast<unsigned short>(id), {}, GameNetWait::none());
}

void GameNetSend::send_phpLogin(int id, std::string text)
{
    // The account's password is the text of its id.
    text = std::to_string(id);
    TableParser::getSingleton()->setUidAndPassword(id, text);
    post(1001, {id, text, m_channelLabel.str()}, GameNetWait::before(180));
}

void GameNetSend::send_phpCreaterole(std::string& name, int, std::string)
{
    // Only the name comes from the caller; the account and password are the ones the account step
    // left in m_uid and m_password.
    post(1004, {m_uid, name, m_password.str(), m_channelLabel.str()}, GameNetWait::before(5));
}

void GameNetSend::send_phpRandomName(bool)
{
    post(1096, {}, GameNetWait::before(5));
}

void GameNetSend::sendServeAccountList()
{
    // The link is marked not logged in and the account saved before list 5001 is asked for, the
    // same order Mirror_Player_CheckSuccess keeps.
    WSDataTransThread::DefaultThread()->m_bLoggedIn = false;
    TableParser::getSingleton()->setUidAndPassword(m_uid, m_password.str());
    post(5001, {}, GameNetWait::after(5));
}

void GameNetSend::sendCreateServeAccount()
{
    // Sent by the account poll when uid is 0 and the password is the new-player mark.
    post(5002, {clientVersion(), m_channelLabel.str()}, GameNetWait::after(5));
}
