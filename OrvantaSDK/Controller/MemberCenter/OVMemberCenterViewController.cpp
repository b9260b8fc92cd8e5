#include "OVMemberCenterViewController.h"

#include "AccountSafeTableViewController.h"
#include "AccountSafeViewController.h"
#include "MemberTableItemViewController.h"
#include "NSObjectExternal.h"
#include "OVUtil.h"
#include "OrvantaAPI.h"

OVMemberCenterViewController::~OVMemberCenterViewController()
{
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    OrvantaAPI::clearListener(this);
}

void OVMemberCenterViewController::loadView()
{
    setView(ovui::View::create({0, 0, 320, 568}));
}

void OVMemberCenterViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    setTitle("会员中心");
    membercenter::setPatternBackground(view(), "bg.png");
    m_avatar = ovui::ImageView::create({10, 10, 60, 60});
    m_avatar->setImage(OVUtil::imageNamed("ovt_Head-portrait_bg"));
    view()->addSubview(m_avatar);
    m_balance = ovui::Label::create({80, 25, 230, 30});
    m_balance->setFontSize(15);
    view()->addSubview(m_balance);

    m_settings = {{"ovt_safe", "帐号安全", 2}};
    std::vector<OVMenuView::Item> items;
    for (const Setting& s : m_settings)
        items.push_back(OVMenuView::Item::entry(s.title, OVUtil::imageNamed(s.icon)));
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    m_list = OVMenuView::menuViewWithItems(std::move(items), [weak](const OVMenuView::Item&, size_t index) {
        if (auto page = weak.lock()) {
            auto* centre = static_cast<OVMemberCenterViewController*>(page.get());
            if (index < centre->m_settings.size())
                centre->startPushSettingView(centre->m_settings[index].settingtype);
        }
    });
    m_list->setFrame({10, 80, view()->bounds().width() - 20, m_list->frame().height()});
    m_list->setScrollEnabled(false);
    view()->addSubview(m_list);

    OVNotificationCenter::defaultCenter()->addObserver(this, MCRefreshUserInformation,
                                                       [this](const OVNotification&) { requestUserData(); });
    OrvantaAPI::listenTag(OrvantaAPITagAccountInformation, this, &OVMemberCenterViewController::getMemberInfoResponse);
    OrvantaAPI::listenTag(OrvantaAPITagAccountOVMoney, this, &OVMemberCenterViewController::getMemberInfoResponse);
    requestUserData();
}

void OVMemberCenterViewController::startPushSettingView(int settingtype)
{
    ovui::NavigationController* navigation = navigationController();
    if (settingtype == 2 && navigation)
        navigation->pushViewController(std::make_shared<AccountSafeViewController>(), true);
}

void OVMemberCenterViewController::requestUserData()
{
    OrvantaAPI::AccountInformation();
    OrvantaAPI::AccountOVMoney();
}

void OVMemberCenterViewController::getMemberInfoResponse(const OVNotification& note)
{
    const int tag = NSNullSafe::intValue(note.userInfo[kInfoTag]);
    if (!OrvantaAPI::isSuccessNotification(note)) {
        AccountSafeTableViewController::showRefusal(note);
        return;
    }
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    if (tag == OrvantaAPITagAccountInformation) {
        OVUtil::setMemberCenterInfomation(answer);
        const std::string avatar =
            answer.isObject() && answer.isMember("avatar_url") ? NSNullSafe::description(answer["avatar_url"]) : "";
        if (ovui::ImagePtr image = OVUtil::imageUrlcache(avatar, "ovt_Head-portrait_bg"))
            m_avatar->setImage(image);
    } else if (tag == OrvantaAPITagAccountOVMoney) {
        const std::string money =
            answer.isObject() && answer.isMember("walletMoney") ? NSNullSafe::description(answer["walletMoney"]) : "";
        m_balance->setText("钱包余额：" + money);
    }
}
