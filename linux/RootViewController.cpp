#include "RootViewController.h"

#include "CCCommon.h"

RootViewController* RootViewController::sharedRootViewCtrl()
{
    static RootViewController* s_controller = new RootViewController();
    return s_controller;
}

bool RootViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == UIInterfaceOrientationLandscapeRight || orientation == UIInterfaceOrientationLandscapeLeft;
}

void RootViewController::playVideo(int kind)
{
    m_nRequestedVideo = kind;
    core2d::CCLog("video %d asked for", kind);
}
