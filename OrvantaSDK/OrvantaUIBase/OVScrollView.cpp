/*
 * A scroll view that handles a touch as its base does, then posts the keyboard-hiding notification
 * on the default centre.
 */
#include "OVScrollView.h"

#include "OVBaseView.h"
#include "OVNotificationCenter.h"

std::shared_ptr<OVScrollView> OVScrollView::create(const ovui::Rect& frame)
{
    return std::shared_ptr<OVScrollView>(new OVScrollView(frame));
}

void OVScrollView::touchesBegan(ovui::Point point)
{
    ovui::ScrollView::touchesBegan(point);
    OVNotificationCenter::defaultCenter()->postNotification({OVPlatform_KeyBoardShoudHidden});
}
