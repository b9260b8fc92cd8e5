// The single view controller: it holds the GL view, allows the two landscape orientations only,
// and is where the video, messaging and channel operator bridges reach the platform.
#pragma once

#include <string>

struct OVNotification;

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

class RootViewController {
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

    // The opening video is asked for here; playing it is the video bridge's work, which is not
    // built yet, so the request is logged and remembered.
    void playVideo(int kind);
    // The kind last asked for, 0 before any.
    int requestedVideo() const { return m_nRequestedVideo; }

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

    core2d::CCEGLViewProtocol* m_pView = nullptr;
    bool m_bWantsFullScreenLayout = false;
    int m_nRequestedVideo = 0;
    bool m_bObservingPlatform = false;
};
