#include "SystemMessagesController.h"

void SystemMessagesController::viewDidLoad()
{
    OVBaseViewController::viewDidLoad();
    setTitle("消息");
}

void SystemMessagesController::backButtonTaped()
{
    ovui::NavigationController* navigation = navigationController();
    if (navigation && (m_insertByShotCut || navigation->viewControllers().size() < 2))
        navigation->dismissViewControllerAnimated(true);
    else
        OVBaseViewController::backButtonTaped();
}
