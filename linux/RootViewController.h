// The single view controller: it holds the GL view, allows the two landscape orientations only,
// and is where the video and messaging bridges reach the platform.
#pragma once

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

private:
    RootViewController() = default;

    core2d::CCEGLViewProtocol* m_pView = nullptr;
    bool m_bWantsFullScreenLayout = false;
    int m_nRequestedVideo = 0;
};
