/*
 * Acts as the game's root controller for three kinds of work: the opening video, the chat view
 * over the messaging client (GotyeAPI) and its local database (GotyeDB), and the channel
 * operator's login, logout and payment notifications. One instance, from sharedRootViewCtrl,
 * registers itself as listener, picker delegate, movie finish observer and notification observer,
 * so the callbacks below all land on it. Chat state is the current target, the message list and
 * m_lastMsgID, the id the next history request starts from; open() sets them, history and incoming
 * messages fill them, and resetMessaging() clears them with the listeners, the picker and the held
 * player.
 */
#include "RootViewController.h"

#include <cstdint>
#include <utility>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCMessageBox.h"
#include "GameNetSend.h"
#include "GotyeDB.h"
#include "GotyeStatusUtil.h"
#include "GotyeVoiceDownload.h"
#include "MoviePlayerViewController.h"
#include "SCFile.h"
#include "SCPath.h"
#include "OVNotificationCenter.h"
#include "OVPlatform.h"
#include "PlatformSDK.h"

namespace {

const char kChannelLabel[] = "orvanta";
const char kAlertTitle[] = "提示信息";
const char kAlertButton[] = "确定";
const char kLoggedOut[] = "用户已经登出";
const char kCurrencyName[] = "钻石";
// Diamonds per unit of money.
constexpr int64_t kDiamondsPerUnit = 10;

const char kVideoFile[] = "common/video/opening.mp4";

// The messaging service's key for this game.
const char kGotyeAppKey[] = "7c1e4a52-93d0-4b6f-a8e2-5f0d3c9b6a17";
const char kSendFailedTitle[] = "发送消息失败";
const char kNoCamera[] = "该设备不支持照相机";
// Shorter voice recordings are not worth a message.
constexpr int32_t kShortestVoiceMs = 1000;
// History page sizes: pulling for more asks for 10 messages, and opening a conversation with no
// local history asks for 5, including the last one.
constexpr int32_t kMoreHistory = 10;
constexpr int32_t kFirstHistory = 5;
constexpr int kVideoQualityLow = 2;

// Keeps a lone "/" but strips any other trailing slashes, so the join below adds exactly one:
// "/opt/game//" becomes "/opt/game".
std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

RootViewController* RootViewController::sharedRootViewCtrl()
{
    // Made on first call and never deleted, so the pointer stays valid for the whole process,
    // including inside the lambdas below that capture this.
    static RootViewController* s_controller = new RootViewController();
    return s_controller;
}

bool RootViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    // Only the two landscape orientations rotate.
    return orientation == UIInterfaceOrientationLandscapeRight || orientation == UIInterfaceOrientationLandscapeLeft;
}

// ---- The opening video ----------------------------------------------------------------------

std::string RootViewController::returnVideoPath() const
{
    // The writable folder is tried first, so a video placed there is played instead of the bundled
    // one; its path is joined to the file directly, with no slash added.
    const std::string writable = std::string(VIZeridu::SCPath::getSingleton()->getWritablePath().getData()) + kVideoFile;
    if (VIZeridu::SCFile::isFileExists(VIZeridu::SCString(writable.c_str())))
        return writable;
    const std::string bundled = withoutTrailingSlash(core2d::CCFileUtils::getBundlePath()) + "/" + kVideoFile;
    if (VIZeridu::SCFile::isFileExists(VIZeridu::SCString(bundled.c_str())))
        return bundled;
    // An empty path means no file was found; playVideo then plays nothing.
    return "";
}

void RootViewController::playVideo(int kind)
{
    m_nRequestedVideo = kind;
    // The requested kind is stored even when nothing plays: a kind below 1 or isPlayVideo()
    // returning 0 stops here.
    if (kind < 1 || isPlayVideo() == 0)
        return;
    const std::string path = returnVideoPath();
    // The platform presents one view controller at a time.
    if (path.empty() || m_pMoviePlayer)
        return;
    MoviePlayerViewController* controller = MoviePlayerViewController::initWithContentURL(path);
    // The controller comes autoreleased; the retain keeps it until the finish callback or
    // resetMessaging releases it.
    m_pMoviePlayer = controller;
    m_pMoviePlayer->retain();
    MoviePlayer* player = controller->moviePlayer();
    player->movieSourceType = MPMovieSourceTypeFile;
    player->controlStyle = MPMovieControlStyleNone;
    player->shouldAutoplay = true;
    // play() only schedules the finish, so the observer added right after is in place before the
    // finish fires.
    player->play();
    // Observed per player, so that the end of this one removes exactly what was added for it.
    MoviePlayerViewController::addFinishObserver(
        this, controller, [this](MoviePlayerViewController* sender) { myMovieViewFinishedCallback(sender); });
}

void RootViewController::myMovieViewFinishedCallback(MoviePlayerViewController* sender)
{
    // Removing the observation first means a later finish of the same player calls nothing; only
    // the held player is released, and the macro nulls m_pMoviePlayer so that playVideo can start
    // another.
    MoviePlayerViewController::removeFinishObserver(this, sender);
    if (sender == m_pMoviePlayer)
        CC_SAFE_RELEASE_NULL(m_pMoviePlayer);
    m_nStatusBarOrientation = UIInterfaceOrientationLandscapeRight;
}

// ---- The messaging client -------------------------------------------------------------------

GotyeChatTarget RootViewController::currentUser() const
{
    return GotyeChatTarget::user(GotyeAPI::getInstance()->currentUserName());
}

// The argument is not read; the app key comes from the constant above.
void RootViewController::initGotyeAPI(const std::string&)
{
    GotyeAPI* api = GotyeAPI::getInstance();
    api->initWithConfig({{GotyeAPIConfigAppKey, kGotyeAppKey}});
    api->enableFilter(false, 0);
    api->enableFilter(true, 1);
    api->enableFilter(true, 2);
}

void RootViewController::Gotyelogin(const std::string& userName)
{
    GotyeAPI* api = GotyeAPI::getInstance();
    // Already online: nothing happens, so repeated calls add no second login listener. The local
    // database is initialized before logging in.
    if (api->isOnline())
        return;
    GotyeDB::defaultDB()->initialize();
    api->addListener(this, GotyeListenerTypeLogin);
    api->loginWithUsername(userName, std::nullopt);
}

void RootViewController::Gotyelogout()
{
    GotyeAPI::getInstance()->logout();
}

bool RootViewController::isGotyeOnline() const
{
    return GotyeAPI::getInstance()->isOnline();
}

void RootViewController::open(const std::string& userId)
{
    m_target = GotyeChatTarget::user(userId);
    // A new conversation has no place in its history yet: asking from the last one's message
    // id would skip whatever this partner said after it.
    m_lastMsgID.reset();
    GotyeDB* db = GotyeDB::defaultDB();
    // The stored history of the target, or an empty list when the database has none;
    // refreshMsgList then takes the front message's id from it.
    m_messages = db->historyOfTarget(*m_target).value_or(std::vector<GotyeMessagePtr>());
    db->setCurrentTarget(*m_target);
    refreshMsgList();
    GotyeAPI::getInstance()->updatePushMsgCount(db->totalUnreadCount());
    // Only an empty local history asks the server: m_lastMsgID is still unset, so the request asks
    // for the first 5 messages with containLastMsg true.
    if (m_messages.empty())
        loadMore(kFirstHistory, true);
}

void RootViewController::sendTextMsg(const std::string& text)
{
    // Without an open conversation nothing is sent.
    if (m_target)
        sendMessageAndRefreshList(createTextMessageWithText(text, currentUser(), *m_target));
}

void RootViewController::sendPicMsg(const std::string& image)
{
    // An empty image path is not sent.
    if (m_target && !image.empty())
        sendMessageAndRefreshList(createImageMessageWithImage(image, "", currentUser(), *m_target));
}

void RootViewController::startTalkTo()
{
    if (m_target)
        GotyeAPI::getInstance()->startTalkTo(*m_target, 0, false, 0);
}

void RootViewController::stopTalk()
{
    GotyeAPI::getInstance()->stopTalk();
}

void RootViewController::startPlay(const std::string& path)
{
    for (const GotyeMessagePtr& message : m_messages) {
        // Plays the first voice message whose saved file is path; an empty path, or one that is in
        // no message, plays nothing.
        if (message->type == GotyeMessageTypeVoice && !path.empty() && message->media.savedPath == path) {
            GotyeAPI::getInstance()->startPlay(message);
            return;
        }
    }
}

void RootViewController::stopPlay()
{
    GotyeAPI::getInstance()->stopPlay();
}

void RootViewController::pullToLoadMore()
{
    // Asks for 10 more from the current m_lastMsgID, without the last message itself.
    loadMore(kMoreHistory, false);
}

void RootViewController::loadMore(int32_t count, bool containLastMsg)
{
    if (m_target)
        GotyeAPI::getInstance()->reqHistoryMessage(*m_target, m_lastMsgID, count, containLastMsg);
}

void RootViewController::presentPicker(std::unique_ptr<ImagePickerController> picker)
{
    // Replacing m_pPicker frees any earlier picker. The delegate is set before presented() because
    // the answer arrives within that call.
    m_pPicker = std::move(picker);
    m_pPicker->delegate = this;
    // The stand-in answers while it is presented: the dismissal inside must not free it.
    m_pPicker->presented();
}

void RootViewController::dismissPicker()
{
    // Only marks the picker dismissed; the object stays until the next presentPicker or
    // resetMessaging.
    if (m_pPicker)
        m_pPicker->dismissed();
}

void RootViewController::showGallery()
{
    auto picker = std::make_unique<ImagePickerController>();
    picker->sourceType = UIImagePickerControllerSourceTypePhotoLibrary;
    picker->allowsEditing = false;
    presentPicker(std::move(picker));
}

void RootViewController::showCamera()
{
    // The picker reports only the photo library as available; without a camera, a titleless
    // message box with the no-camera text and the OK button is shown.
    if (!ImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) {
        core2d::CCMessageBox(kNoCamera, nullptr, kAlertButton);
        return;
    }
    auto picker = std::make_unique<ImagePickerController>();
    picker->sourceType = UIImagePickerControllerSourceTypeCamera;
    picker->videoQuality = kVideoQualityLow;
    picker->allowsEditing = false;
    presentPicker(std::move(picker));
}

int RootViewController::findMsgIndex(const GotyeMessagePtr& message) const
{
    // Compares message pointers, not contents; -1 when the message is not in the list.
    for (size_t i = 0; i < m_messages.size(); ++i)
        if (m_messages[i] == message)
            return static_cast<int>(i);
    return -1;
}

void RootViewController::resetMessaging()
{
    // Undoes what login, open, the picker and the video set up. The player's observation is
    // removed before the player is released, so no observation names a freed player.
    GotyeAPI::getInstance()->removeListener(this, GotyeListenerTypeLogin);
    GotyeAPI::getInstance()->removeListener(this, GotyeListenerTypeMessage);
    m_target.reset();
    m_lastMsgID.reset();
    m_messages.clear();
    m_pPicker.reset();
    if (m_pMoviePlayer)
        MoviePlayerViewController::removeFinishObserver(this, m_pMoviePlayer);
    CC_SAFE_RELEASE_NULL(m_pMoviePlayer);
    m_nStatusBarOrientation = 0;
}

void RootViewController::sendMessageAndRefreshList(const GotyeMessagePtr& message)
{
    // The message enters the list and the local database as soon as it is handed to the client;
    // the result comes later through onSendMessage.
    GotyeAPI::getInstance()->sendMessage(message);
    addMsgToMsgArray(message);
    GotyeDB::defaultDB()->addMsg(message);
    refreshMsgList();
}

void RootViewController::refreshMsgList()
{
    // The next history request starts from the front message's id; an empty list or a null front
    // leaves the id as it was.
    if (!m_messages.empty() && m_messages.front())
        m_lastMsgID = m_messages.front()->msgID;
}

// ---- What the client and the picker report ----------------------------------------------------

void RootViewController::onLoginResp(int32_t code, const std::string&, const std::string&)
{
    GotyeAPI* api = GotyeAPI::getInstance();
    // The login listener answers once: any answer removes it, and only code 0 adds the message
    // listener, so after a failed login no messages arrive until Gotyelogin runs again.
    api->removeListener(this, GotyeListenerTypeLogin);
    if (code == 0)
        api->addListener(this, GotyeListenerTypeMessage);
}

void RootViewController::onReceiveMessage(const GotyeMessagePtr& message)
{
    if (!message || !m_target)
        return;
    // For a user conversation a message counts only when it comes from that user to the current
    // user; for any other target only the receiver is compared. Example: talking with "u1", a
    // message from "u1" to the current user is taken, one from "u1" to a group is not.
    const bool accepted =
        m_target->isUser()
            ? message->sender.uniqueID == m_target->uniqueID && message->receiver.isUser() &&
                  message->receiver.uniqueID == GotyeAPI::getInstance()->currentUserName()
            : message->receiver.uniqueID == m_target->uniqueID;
    if (!accepted)
        return;
    core2d::CCLog("onReceiveMessage: %s", message->description().c_str());
    addMsgToMsgArray(message);
    refreshMsgList();
    downloadVoiceMessage(message);
}

void RootViewController::onGetHistoryMessages(const std::vector<GotyeMessagePtr>& messages,
                                              std::optional<int64_t> before, const GotyeChatTarget& target, bool,
                                              int32_t result)
{
    // The count is logged before the result is checked, so failed requests log it too.
    core2d::CCLog("获取历史消息: %ld", static_cast<long>(messages.size()));
    if (result != 0)
        return;
    // A page answers a request made from m_lastMsgID; if the id has moved since, the page is
    // dropped. While no id is set, any page passes.
    if (m_lastMsgID && m_lastMsgID != before) {
        core2d::CCLog("msgID不一致");
        return;
    }
    if (!m_target || target != *m_target) {
        core2d::CCLog("拉取目标不一致");
        return;
    }
    if (messages.empty())
        return;
    for (const GotyeMessagePtr& message : messages)
        downloadVoiceMessage(message);
    // The page is added in reverse order, skipping null entries. The id then moves to the page's
    // last message, and refreshMsgList replaces it with the list's front id when that front is not
    // null.
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (*it)
            addMsgToMsgArray(*it);
    if (messages.back())
        m_lastMsgID = messages.back()->msgID;
    refreshMsgList();
}

void RootViewController::onStopTalkTo(const GotyeChatTarget& target, int32_t, bool realTime,
                                      const std::string& filePath, int32_t durationMs, int32_t status)
{
    core2d::CCLog("语音消息录制完毕: %ld", static_cast<long>(durationMs));
    if (realTime)
        return;
    // Example: 1000 ms or more is sent; 999 ms is dropped and only logged when status is 0.
    if (durationMs >= kShortestVoiceMs) {
        // A recording made for a conversation that has been left is not sent to the new one.
        if (m_target && target == *m_target)
            sendMessageAndRefreshList(createVoiceMessageWith(filePath, durationMs, currentUser(), *m_target));
    } else if (status == 0) {
        core2d::CCLog("长度过短");
    }
}

void RootViewController::onSendMessage(const GotyeMessagePtr& message, int32_t code)
{
    core2d::CCLog("消息发送结果: %d\n%s", code, message ? message->description().c_str() : "(null)");
    // A nonzero code shows the status text for that code under the send-failure title.
    if (code != 0)
        core2d::CCMessageBox(GotyeStatusUtil::statusMessage(code), kSendFailedTitle, kAlertButton);
}

void RootViewController::onStartPlay(const GotyeMessagePtr&)
{
    core2d::CCLog("开始播放");
}

void RootViewController::onPlaying(const GotyeMessagePtr&, int64_t position)
{
    core2d::CCLog("播放位置: %ld", static_cast<long>(position));
}

void RootViewController::onStopPlay(const GotyeMessagePtr&, int32_t)
{
    core2d::CCLog("播放结束");
}

void RootViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    ImagePickerController*, const std::map<std::string, std::string>& info)
{
    // The picker is dismissed first; a map without the original-image key sends nothing.
    dismissPicker();
    const auto image = info.find(UIImagePickerControllerOriginalImage);
    if (image != info.end())
        sendPicMsg(image->second);
}

void RootViewController::imagePickerControllerDidCancel(ImagePickerController*)
{
    dismissPicker();
}

// ---- The channel operator's package ---------------------------------------------------------

void RootViewController::initPlatformAPI(const std::string&)
{
    // The argument is not read. The guard inside makes a second call add no second set of
    // observers.
    receiveOVPlatformSDKNotification();
    GameNetSend::getInstance()->initLoginPlatformType(LoginPlatformChannel);
    Platform::PlatformSDK::setChannelLabel(kChannelLabel);
}

void RootViewController::receiveOVPlatformSDKNotification()
{
    // A second set of observers would run every handler twice: two login checks, two alerts.
    if (m_bObservingPlatform)
        return;
    m_bObservingPlatform = true;
    using Handler = void (RootViewController::*)(const OVNotification&);
    const std::pair<const char*, Handler> observers[] = {
        {kOVPlatformLoginResultNotification, &RootViewController::dealOVPlatformLoginResultNotify},
        {kOVPlatformRigisterNotification, &RootViewController::dealOVPlatformRigisterNotify},
        {kOVPlatformLogoutResultNotification, &RootViewController::dealOVPlatformLogoutResultNotify},
        {kOVPlatformPaymentResultNotification, &RootViewController::dealOVPlatformPaymentResultNotify},
        {kOVPlatformRechargeResultNotification, &RootViewController::dealOVPlatformRechargeResultNotify},
        {kOVPlatformOpenNotification, &RootViewController::dealOVPlatformOpenNotify},
        {kOVPlatformCloseNotification, &RootViewController::dealOVPlatformCloseNotify},
    };
    OVNotificationCenter* center = OVNotificationCenter::defaultCenter();
    for (const auto& [name, handler] : observers)
        center->addObserver(this, name, [this, h = handler](const OVNotification& n) { (this->*h)(n); });
}

void RootViewController::removePlatformObservers()
{
    // Removes every observer this object added, and clearing the flag lets
    // receiveOVPlatformSDKNotification add them again.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    m_bObservingPlatform = false;
}

void RootViewController::dealOVPlatformLoginResultNotify(const OVNotification& notification)
{
    const UserInfomation* user = notification.user();
    // A login without a user logs and stops, so no login check is sent.
    if (!user) {
        core2d::CCLog("channel operator: a login without its user, ignored");
        return;
    }
    PlatformLoginMsg msg;
    // Missing or null texts of the answer reach the login check as "".
    msg.accountId = user->midText();
    // Account id and user id both take the mid text; extraInfo is always "0".
    msg.userId = user->midText();
    msg.extraInfo = "0";
    msg.token = user->tokenText();
    msg.avatarUrl = user->avatarUrlText();
    msg.channelLabel = kChannelLabel;
    GameNetSend::getInstance()->Mirror_Player_Login(msg);
}

void RootViewController::dealOVPlatformLogoutResultNotify(const OVNotification& notification)
{
    // A nonzero error_code shows "code|message": code 3 with message "x" shows "3|x". Otherwise
    // the logged-out text is shown. The platform's logout end runs in both cases.
    const std::string message = notification.integer("error_code") != 0
                                    ? notification.text("error_code") + "|" + notification.text("error_msg")
                                    : kLoggedOut;
    core2d::CCMessageBox(message.c_str(), kAlertTitle, kAlertButton);
    Platform::PlatformSDK::getSingleton()->OnLoginoutSuccessEnd();
}

void RootViewController::dealOVPlatformPaymentResultNotify(const OVNotification& notification)
{
    // What was bought reaches the game through its scripts; the alert only closes the page.
    if (notification.integer("code") == 0)
        core2d::CCMessageBox(" ", kAlertTitle, kAlertButton);
}

void RootViewController::OnPlatformLogin()
{
    OVPlatform::defaultOVPlatform()->OVLogin();
}

void RootViewController::OnPlatformLogout()
{
    // Logging out here only turns off auto login.
    OVPlatform::defaultOVPlatform()->setIsAutoLogin(false);
}

void RootViewController::OnPlatformPay(int a, int nid, int userId, int num)
{
    const std::string name = std::string(kCurrencyName) + ":" + std::to_string(int64_t(num) * kDiamondsPerUnit);
    const std::string extra = std::to_string(a) + "|" + std::to_string(nid) + "|" + std::to_string(userId);
    // The price is num as a float, the name carries the diamonds and extra joins a, nid and userId
    // with '|': OnPlatformPay(1, 7, 42, 6) sends price 6, the currency name followed by ":60", and
    // "1|7|42". The product is taken in int64_t, so num times 10 cannot overflow int.
    OVPlatform::defaultOVPlatform()->OVPayment(static_cast<float>(num), name, kCurrencyName, extra);
}
