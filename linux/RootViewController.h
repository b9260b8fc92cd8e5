// The single view controller: it holds the GL view, allows the two landscape orientations only,
// and is where the video, messaging and channel operator bridges reach the platform.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GotyeAPI.h"
#include "ImagePickerController.h"

struct OVNotification;
class MoviePlayerViewController;

namespace core2d {
class CCEGLViewProtocol;
}

enum UIInterfaceOrientation {
    UIInterfaceOrientationPortrait = 1,
    UIInterfaceOrientationPortraitUpsideDown = 2,
    UIInterfaceOrientationLandscapeRight = 3,
    UIInterfaceOrientationLandscapeLeft = 4,
};

// Bit masks of orientations: 1 << orientation.
enum : unsigned int {
    UIInterfaceOrientationMaskLandscape = (1u << UIInterfaceOrientationLandscapeLeft) |
                                          (1u << UIInterfaceOrientationLandscapeRight),
    UIInterfaceOrientationMaskAll = (1u << UIInterfaceOrientationPortrait) |
                                    (1u << UIInterfaceOrientationPortraitUpsideDown) |
                                    UIInterfaceOrientationMaskLandscape,
};

class RootViewController : public GotyeListener, public ImagePickerDelegate {
public:
    // The one instance, made on the first call and kept for the life of the process.
    static RootViewController* sharedRootViewCtrl();

    void setView(core2d::CCEGLViewProtocol* view) { m_pView = view; }
    core2d::CCEGLViewProtocol* view() const { return m_pView; }
    void setWantsFullScreenLayout(bool wants) { m_bWantsFullScreenLayout = wants; }
    bool wantsFullScreenLayout() const { return m_bWantsFullScreenLayout; }

    bool shouldAutorotateToInterfaceOrientation(int orientation) const;
    bool shouldAutorotate() const { return true; }
    unsigned int supportedInterfaceOrientations() const { return UIInterfaceOrientationMaskLandscape; }

    // ---- The opening video ----------------------------------------------------------------------
    // Plays the video full screen when kind is at least 1 and a video file exists; the player
    // goes away when it reports the end. Asked while one is on screen, nothing happens.
    void playVideo(int kind);
    // Whether and how the video is played when asked: 2, every time.
    int isPlayVideo() const { return 2; }
    // The writable "common/video/opening.mp4" when it exists, else the bundle's, else "".
    std::string returnVideoPath() const;
    // The end of playback: the player is dismissed, no longer observed, and the status bar
    // turns to landscape right. The game is not told.
    void myMovieViewFinishedCallback(MoviePlayerViewController* sender);
    // The kind last asked for, 0 before any.
    int requestedVideo() const { return m_nRequestedVideo; }
    // The movie player on screen, or null.
    MoviePlayerViewController* presentedMoviePlayer() const { return m_pMoviePlayer; }
    int statusBarOrientation() const { return m_nStatusBarOrientation; }

    // ---- The messaging client, as the chat bridge calls it --------------------------------------
    // The text is not used: the client is configured with the service's own key.
    void initGotyeAPI(const std::string& unused);
    // Logs in without password when offline (the local history starts afresh); the answer
    // arrives as onLoginResp.
    void Gotyelogin(const std::string& userName);
    void Gotyelogout();
    bool isGotyeOnline() const;
    // Opens the conversation with that user: its stored history, or a request for the newest
    // messages when there is none.
    void open(const std::string& userId);
    void sendTextMsg(const std::string& text);
    // image: the picture's file; nothing without one or without a conversation.
    void sendPicMsg(const std::string& image);
    // Records a voice message to the conversation partner; stopTalk ends it and the client then
    // reports the recording (onStopTalkTo).
    void startTalkTo();
    void stopTalk();
    // Plays the voice message of the conversation saved at path; nothing when there is none.
    void startPlay(const std::string& path);
    void stopPlay();
    // Ten older messages.
    void pullToLoadMore();
    void loadMore(int32_t count, bool containLastMsg);
    // Picks a picture to send from the photo library.
    void showGallery();
    // The device has no camera: an alert says so.
    void showCamera();

    // The conversation: its partner, the id history is asked from, and its messages in the
    // order they were added.
    const std::optional<GotyeChatTarget>& target() const { return m_target; }
    const std::optional<int64_t>& lastMsgID() const { return m_lastMsgID; }
    const std::vector<GotyeMessagePtr>& messages() const { return m_messages; }
    // The index of the message in the conversation, -1 when it is not there.
    int findMsgIndex(const GotyeMessagePtr& message) const;
    // The picker on screen, or null.
    const ImagePickerController* presentedPicker() const
    {
        return m_pPicker && m_pPicker->isPresented() ? m_pPicker.get() : nullptr;
    }
    // Back to no conversation, no listener and nothing on screen (tests start afresh).
    void resetMessaging();

    // ---- What the client and the picker report ----------------------------------------------
    void onLoginResp(int32_t code, const std::string& account, const std::string& appKey) override;
    void onReceiveMessage(const GotyeMessagePtr& message) override;
    void onGetHistoryMessages(const std::vector<GotyeMessagePtr>& messages, std::optional<int64_t> before,
                              const GotyeChatTarget& target, bool include, int32_t result) override;
    void onStopTalkTo(const GotyeChatTarget& target, int32_t mode, bool realTime, const std::string& filePath,
                      int32_t durationMs, int32_t status) override;
    void onSendMessage(const GotyeMessagePtr& message, int32_t code) override;
    void onStartPlay(const GotyeMessagePtr& message) override;
    void onPlaying(const GotyeMessagePtr& message, int64_t position) override;
    void onStopPlay(const GotyeMessagePtr& message, int32_t status) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController* picker,
                                                            const std::map<std::string, std::string>& info) override;
    void imagePickerControllerDidCancel(ImagePickerController* picker) override;

    // ---- The channel operator's package ------------------------------------------------------
    // Observes the package, makes logins go through it and names the channel "orvanta" (the
    // text is not used).
    void initPlatformAPI(const std::string& text);
    // Adds the observers of the package's seven notifications, once however often it is asked.
    void receiveOVPlatformSDKNotification();
    // Takes them away again (the controller lives as long as the process; tests use this to
    // start afresh).
    void removePlatformObservers();
    // A login hands the user to the game's login check; a logout is shown and returns the game
    // to its login window; a payment that went through is shown.
    void dealOVPlatformLoginResultNotify(const OVNotification& notification);
    void dealOVPlatformRigisterNotify(const OVNotification&) {}
    void dealOVPlatformLogoutResultNotify(const OVNotification& notification);
    void dealOVPlatformPaymentResultNotify(const OVNotification& notification);
    void dealOVPlatformRechargeResultNotify(const OVNotification&) {}
    void dealOVPlatformOpenNotify(const OVNotification&) {}
    void dealOVPlatformCloseNotify(const OVNotification&) {}

    void OnPlatformLogin();
    // The remembered account no longer logs in by itself; the package stays logged in.
    void OnPlatformLogout();
    // Opens the package's purchase page for num units of the game's currency, worth num × 10
    // diamonds; a, nid and userId travel in the order's extra text.
    void OnPlatformPay(int a, int nid, int userId, int num);
    void OnPlatformRepay(int, int, int, int) {}
    void OnPlatformQuery() {}
    void OnPlatformUnsub() {}
    void OnPlatformClean() {}

private:
    RootViewController() = default;

    void sendMessageAndRefreshList(const GotyeMessagePtr& message);
    void refreshMsgList();
    void addMsgToMsgArray(const GotyeMessagePtr& message) { m_messages.push_back(message); }
    // The local user, as the client names it.
    GotyeChatTarget currentUser() const;
    void presentPicker(std::unique_ptr<ImagePickerController> picker);
    void dismissPicker();

    core2d::CCEGLViewProtocol* m_pView = nullptr;
    bool m_bWantsFullScreenLayout = false;
    int m_nRequestedVideo = 0;
    bool m_bObservingPlatform = false;

    MoviePlayerViewController* m_pMoviePlayer = nullptr;  // retained while on screen
    int m_nStatusBarOrientation = 0;  // not set by the controller yet
    std::unique_ptr<ImagePickerController> m_pPicker;  // on screen
    std::optional<GotyeChatTarget> m_target;
    std::optional<int64_t> m_lastMsgID;
    std::vector<GotyeMessagePtr> m_messages;
};
