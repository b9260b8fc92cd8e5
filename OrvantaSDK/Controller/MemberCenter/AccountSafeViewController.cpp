/*
 * Builds the account-security menu from the player's current security state and turns a tap into a
 * chain of pages. pagesFor picks a first page and links the target page behind it with
 * setNextViewController, and didSelection pushes that first page. The entry titles are chosen when
 * the view loads, but the page chain is chosen again from AccountSafeInfo::current() at each tap.
 * When a password change can be proved both ways, ChooseVerifyMethodViewController is the first
 * page, and it builds its own chain: a verification page followed by ChangePwdViewController.
 */
#include "AccountSafeViewController.h"

#include "AccountSafeInfo.h"
#include "BindPhoneViewController.h"
#include "OVNotices.h"
#include "PasswordProtectViewControllers.h"
#include "PasswordViewControllers.h"

namespace {

// Creates a page of the given type and links next behind it. With no argument the page has no next
// page, as for a target page that is pushed directly.
template <typename Page>
std::shared_ptr<AccountSafeTableViewController> make(std::shared_ptr<AccountSafeTableViewController> next = nullptr)
{
    auto page = std::make_shared<Page>();
    page->setNextViewController(std::move(next));
    return page;
}

}  // namespace

std::shared_ptr<AccountSafeTableViewController> AccountSafeViewController::pagesFor(int settingtype, bool phone,
                                                                                    bool question, bool payPassword)
{
    // Each case decides how the player proves themselves before the target page. Example: type 3
    // with phone=false and question=true gives VerifyPsdAnswerViewController, then
    // SettingPwdAnswerViewController. With neither, it falls back to VerifyLogoPswViewController.
    switch (settingtype) {
    case 1:
        if (!phone && !question)
            return make<ChangePwdViewController>();
        if (phone && question)
            return make<ChooseVerifyMethodViewController>();
        if (phone)
            return make<VerifyPhoneFirstViewController>(make<ChangePwdViewController>());
        return make<VerifyPsdAnswerViewController>(make<ChangePwdViewController>());
    case 2:
        // Binding a phone prefers the question to the phone.
        if (question)
            return make<VerifyPsdAnswerViewController>(make<BindPhoneViewController>());
        if (phone)
            return make<VerifyPhoneFirstViewController>(make<BindPhoneViewController>());
        return make<VerifyLogoPswViewController>(make<BindPhoneViewController>());
    case 3:
        if (phone)
            return make<VerifyPhoneFirstViewController>(make<SettingPwdAnswerViewController>());
        if (question)
            return make<VerifyPsdAnswerViewController>(make<SettingPwdAnswerViewController>());
        return make<VerifyLogoPswViewController>(make<SettingPwdAnswerViewController>());
    case 4:
        // A pay password that is not yet set is set directly. Changing one needs the phone or the
        // question; with neither, the null result makes didSelection show kRefusedPayPassword.
        if (!payPassword)
            return make<SettingPayPwdViewController>();
        if (phone)
            return make<VerifyPhoneFirstViewController>(make<SettingPayPwdViewController>());
        if (question)
            return make<VerifyPsdAnswerViewController>(make<SettingPayPwdViewController>());
        return nullptr;
    default: return nullptr;
    }
}

void AccountSafeViewController::viewDidLoad()
{
    MemberTableItemViewController::viewDidLoad();
    setTitle("帐号安全");
    const AccountSafeInfo info = AccountSafeInfo::current();
    // The numbers 1 to 4 are the setting types that pagesFor switches on. The order of the entries
    // here is the menu index that didSelection reads.
    m_infoitems = {
        {"修改登录密码", 1},
        {info.bindMobile ? "换绑手机号码" : "绑定手机号码", 2},
        {info.hasQuestion ? "更换密保" : "设置密保", 3},
        {info.payPassword ? "更换支付密码" : "设置支付密码", 4},
    };
    std::vector<OVMenuView::Item> items;
    for (const InfoItem& entry : m_infoitems)
        items.push_back(OVMenuView::Item::entry(entry.title, nullptr));
    // The closure holds the page weakly. m_menu is owned by the page, so a strong capture would
    // keep both alive through each other.
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    m_menu = OVMenuView::menuViewWithItems(std::move(items), [weak](const OVMenuView::Item& item, size_t index) {
        if (auto page = weak.lock())
            static_cast<AccountSafeViewController*>(page.get())->didSelection(item, index);
    });
    const ovui::Rect own = m_menu->frame();
    // Keeps the menu's own height and insets it by 10 on each side of the view.
    m_menu->setFrame({10, 10, view()->bounds().width() - 20, own.height()});
    m_menu->setScrollEnabled(false);
    view()->addSubview(m_menu);
    m_flexible.add(view(), m_menu);
}

void AccountSafeViewController::didSelection(const OVMenuView::Item&, size_t index)
{
    // Guards against an index past the end of m_infoitems, since setInfoitems can replace the list
    // after the menu was built.
    if (index >= m_infoitems.size())
        return;
    const int type = m_infoitems[index].settingtype;
    const AccountSafeInfo info = AccountSafeInfo::current();
    std::shared_ptr<AccountSafeTableViewController> first =
        pagesFor(type, info.bindMobile, info.hasQuestion, info.payPassword);
    // A null first page means a refused or unknown action. Only type 4 tells the player why; any
    // other type does nothing.
    if (!first) {
        if (type == 4)
            OVNotices::messageBox(view(), kRefusedPayPassword);
        return;
    }
    if (ovui::NavigationController* navigation = navigationController())
        navigation->pushViewController(first, true);
}

void ChooseVerifyMethodViewController::viewDidLoad()
{
    AccountSafeTableViewController::viewDidLoad();
    setTitle("修改密码");
    auto label = addPageLabel(20, "请选择验证方式：");
    // Index 0 is the question and index 1 the phone, matching the two branches of didSelection.
    m_methodItems = {"通过密保问题", "通过已绑定的手机号码"};
    std::vector<OVMenuView::Item> items;
    for (const std::string& title : m_methodItems)
        items.push_back(OVMenuView::Item::text(title));
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    m_menu = OVMenuView::menuViewWithItems(std::move(items), [weak](const OVMenuView::Item& item, size_t index) {
        if (auto page = weak.lock())
            static_cast<ChooseVerifyMethodViewController*>(page.get())->didSelection(item, index);
    });
    m_menu->setFrame({10, label->frame().maxY() + 10, view()->bounds().width() - 20, m_menu->frame().height()});
    m_menu->setScrollEnabled(false);
    view()->addSubview(m_menu);
    m_flexible.add(view(), m_menu);
}

void ChooseVerifyMethodViewController::didSelection(const OVMenuView::Item&, size_t index)
{
    std::shared_ptr<AccountSafeTableViewController> page;
    if (index == 0)
        page = std::make_shared<VerifyPsdAnswerViewController>();
    else if (index == 1)
        page = std::make_shared<VerifyPhoneFirstViewController>();
    else
        return;
    // Either verification leads on to ChangePwdViewController.
    page->setNextViewController(std::make_shared<ChangePwdViewController>());
    if (ovui::NavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
}
