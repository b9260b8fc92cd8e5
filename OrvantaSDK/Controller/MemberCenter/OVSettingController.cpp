#include "OVSettingController.h"

#include "OVPlatform.h"
#include "OVUtil.h"

void OVSettingController::viewDidLoad()
{
    OVBaseViewController::viewDidLoad();
    setTitle("设置");
    showsAssistiveTouch = !OVPlatform::defaultOVPlatform()->OVtouchShouldHidden();
    showsSystemMessages = OVUtil::sysMsgTypeShow();
    showsActionMessages = OVUtil::actionMsgTypeShow();
}

void OVSettingController::backButtonTaped()
{
    OVPlatform::defaultOVPlatform()->setOVAssistiveTouchHidden(!showsAssistiveTouch);
    OVUtil::setSysMsgTypeShow(showsSystemMessages);
    OVUtil::setActionMsgTypeShow(showsActionMessages);
    if (ovui::NavigationController* navigation = navigationController())
        navigation->dismissViewControllerAnimated(false);
}
