// The game host's three HTTP services: the version check, the announcement and the check of a
// channel operator's login. Requests are posted on the main thread; the engine's HTTP client
// calls the completions back on the main thread.
#include <cstdio>
#include <string>

#include "CCCommon.h"
#include "CCHttpClient.h"
#include "CCHttpResponse.h"
#include "GameHost.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "GameScene.h"
#include "PlatformMsg.h"
#include "SCActivityIndicator.h"
#include "TableParser.h"
#include "WSDataTransThread.h"
#include "WSTransData.h"

using core2d::CCHttpClient;
using core2d::CCHttpRequest;
using core2d::CCHttpResponse;
using core2d::CCLog;

namespace {

// The reply body, or false (with the log lines) when the transfer failed.
bool replyBody(CCHttpResponse* response, std::string& body)
{
    // A null response logs only the first line; a failed one also logs its error text.
    if (!response || !response->succeeded) {
        CCLog("response failed");
        if (response)
            CCLog("error buffer: %s", response->errorBuffer.c_str());
        return false;
    }
    body.assign(response->responseData.begin(), response->responseData.end());
    // Shorter bodies carry no answer.
    return body.size() >= 5;
}

// The reply with its outer two characters taken off: the reader puts braces in their place.
std::string innerText(const std::string& body)
{
    // Called only after replyBody has passed, so the body has at least five characters and three
    // or more remain: "[abc]" becomes "abc".
    return body.substr(1, body.size() - 2);
}

}  // namespace

void GameNetSend::postHttp(const char* path, const std::string& body, core2d::SEL_HttpResponse completion)
{
    CCHttpRequest* request = new CCHttpRequest();
    request->requestType = CCHttpRequest::kHttpPost;
    // The host is the sender's game host text with the current host's HTTP port, so setlinkstr and
    // setlinkstr2 also move where these services go.
    request->url = "http://" + m_gameHost.str() + ":" + std::to_string(GameHost::current().httpPort) + path;
    request->requestData.assign(body.begin(), body.end());
    request->setResponseCallback(this, completion);
    CCHttpClient::getInstance()->send(request);
    request->release();
}

void GameNetSend::send_check_update_new()
{
    // The label is refreshed first, so the body names the channel as the bridge reports it now.
    refreshChannelLabel();
    char head[64];
    // Example: version 105 and label "velquor" give the body "1=105&2=1&3=velquor"; the second
    // field is always 1.
    std::snprintf(head, sizeof head, "1=%d&2=%d&3=", clientVersion(), 1);
    const std::string body = head + m_channelLabel.str();
    CCLog("request Data:%s", body.c_str());
    postHttp("/UpdateServer/update.php", body, httpresponse_selector(GameNetSend::onUpdateCheckCompleted));
}

void GameNetSend::send_announcement()
{
    if (m_announcementAsked)
        return;
    // The flag is set before any reply arrives, so a failed request is not repeated in this run.
    m_announcementAsked = 1;
    const std::string body = "1=" + (m_channelLabel.isEmpty() ? std::string("0") : m_channelLabel.str());
    postHttp("/Announcement/announcement", body, httpresponse_selector(GameNetSend::onAnnouncementCompleted));
}

void GameNetSend::Mirror_Player_Login(PlatformLoginMsg msg)
{
    // The user id is kept but not sent; the body carries only label, account id and token.
    m_loginUserId = msg.userId.empty() ? "0" : msg.userId;
    m_loginToken = msg.token;
    m_loginAccountId = msg.accountId;
    m_loginExtraInfo = msg.extraInfo;
    m_loginChannelLabel = msg.channelLabel;
    const std::string body = "0=" + msg.channelLabel + "&1=" + msg.accountId + "&2=" + msg.token;
    postHttp("/LoginSDK/login", body, httpresponse_selector(GameNetSend::onLoginCheckCompleted));
    // The indicator is shown for up to 600 seconds while the check is pending.
    VIZeridu::SCActivityIndicator::getSingleton()->show(600);
}

void GameNetSend::onUpdateCheckCompleted(CCHttpClient*, CCHttpResponse* response)
{
    std::string body;
    if (!replyBody(response, body))
        return;
    const std::string text = innerText(body);
    CCLog("%s", text.c_str());
    GameNetReceive::getInstance()->onAnalysis_Version_Info(text);
}

void GameNetSend::onAnnouncementCompleted(CCHttpClient*, CCHttpResponse* response)
{
    std::string body;
    if (replyBody(response, body))
        GameNetReceive::getInstance()->onAnnouncement_Info(innerText(body));
}

void GameNetSend::onLoginCheckCompleted(CCHttpClient*, CCHttpResponse* response)
{
    std::string body;
    if (!replyBody(response, body))
        return;
    CCLog("sdk login success %s", body.c_str());
    HttpDataTrans::WSTransData reply;
    // A reply that is not JSON, or whose field "2" is not 1, restarts the account step with uid 0
    // and an empty password, which is not the new-player mark, so no account is created.
    if (!reply.setJsonValue(body.c_str()) || reply.ReadInt("2", nullptr) != 1) {
        send_isexist_account(0, "");
        return;
    }
    // Fields "3" and "4" give the account id and the token; the password becomes the fixed channel
    // password.
    m_uid = reply.ReadInt("3", nullptr);
    m_loginToken = reply.ReadString("4", nullptr);
    m_password = kChannelAccountPassword;
    Mirror_Player_CheckSuccess();
    // Only a channel login hides the button; a null scene, UI node, box or button at any step
    // skips it.
    if (m_loginPlatformType != LoginPlatformChannel)
        return;
    GameScene* scene = GameScene::current();
    core2d::CCNode* ui = scene ? scene->getUINode() : nullptr;
    core2d::CCNode* box = ui ? ui->getChildByTag(2300) : nullptr;
    core2d::CCNode* button = box ? box->getChildByTag(23) : nullptr;
    if (button)
        button->setIsVisible(false);
}

void GameNetSend::Mirror_Player_CheckSuccess()
{
    GameNetReceive* receiver = GameNetReceive::getInstance();
    // The server poll later sends m_Serve_Account_id with m_loginKey in message 1001, except for
    // channel logins, which send m_loginToken.
    receiver->m_loginKey = m_loginToken;
    receiver->m_Serve_Account_id = m_uid;
    receiver->m_accountId = m_uid;
    account_id = m_uid;
    // As in sendServeAccountList, the link is marked not logged in and the account saved before
    // 5001, but here the indicator waits 60 seconds.
    HttpDataTrans::WSDataTransThread::DefaultThread()->m_bLoggedIn = false;
    TableParser::getSingleton()->setUidAndPassword(m_uid, m_password.str());
    post(5001, {}, GameNetWait::after(60));
}
