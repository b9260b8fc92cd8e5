/*
 * Builds and runs the native member centre. MemberInfoLoad makes the header with its buttons,
 * avatar and two labels. viewDidLoad stacks the header, the menu table and the switch button, then
 * starts listening for the two account answers and requests them. buildMenu turns m_settings into
 * one OVMenuView per section. The table shows these as five rows, with each section separated from
 * the next by a gap row, and a tap opens a page through startPushSettingView. Rotation and each
 * appearance pass through UpdatePageviewOrientation, which moves the same views into the portrait
 * or landscape arrangement. Every closure that outlives a call holds the controller weakly, so the
 * controller stays out of its own views' ownership.
 */
#include "OVMemberCenterViewController.h"

#include <algorithm>

#include "AccountSafeTableViewController.h"
#include "AccountSafeViewController.h"
#include "ConsumerRecordsViewController.h"
#include "MemberTableItemViewController.h"
#include "MessageCenterViewController.h"
#include "NSObjectExternal.h"
#include "OVAboutPages.h"
#include "OVAccountStore.h"
#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVChargePaymentWebVC.h"
#include "OVIdentifiers.h"
#include "OVKeptValues.h"
#include "OVMoneyText.h"
#include "OVNotices.h"
#include "OVPlatformServices.h"
#include "OVRecordFields.h"
#include "OVUIAnimation.h"
#include "OVUIDevice.h"
#include "OVRequestBoxes.h"
#include "OrvantaAPI.h"

namespace {

// One menu row: section 1 with two items is 88 points, section 2 with one item is 44.
constexpr float kRowHeight = 44;

void setFrameAnimated(ovui::View& view, const ovui::Rect& to)
{
    // The frame is applied at once; the header's new size takes effect right away.
    view.setFrame(to);
}

// Centres the view across on another's centre, keeping its size.
void centreOn(ovui::View& view, const ovui::View& on)
{
    ovui::Rect frame = view.frame();
    // Only x changes. For example, if the other view is at x 100 and 80 wide, a view 140 wide
    // moves to 100 + (80 - 140) / 2 = 70.
    frame.origin.x = on.frame().x() + (on.frame().width() - frame.width()) / 2;
    view.setFrame(frame);
}

float imageHeight(const char* name)
{
    ovui::ImagePtr image = OVBundleResources::imageNamed(name);
    // A missing image gives height 0, so the views sized from it collapse instead of failing.
    return image ? image->size().height : 0;
}

bool isWebAddress(const std::string& text)
{
    // A prefix test: rfind at position 0 only matches at the start. Avatar values without an http
    // or https scheme are never loaded.
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

}  // namespace

OVMemberCenterViewController::~OVMemberCenterViewController()
{
    // The observer and the API listener are removed so later notifications do not reach this
    // object. The table's data source is emptied because its closures refer back to this
    // controller.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    OrvantaAPI::clearListener(this);
    if (m_headerAnimation)
        ovui::Animation::cancel(m_headerAnimation);
    if (m_table)
        m_table->dataSource = {};
}

void OVMemberCenterViewController::loadView()
{
    // A 320 by 568 starting frame. Layouts read view()->bounds() from then on.
    setView(OVBaseView::create({0, 0, 320, 568}));
}

std::shared_ptr<ovui::ImageView> OVMemberCenterViewController::MemberInfoLoad()
{
    const float width = view()->bounds().width();
    const bool pad = ovui::Device::userInterfaceIdiom() == ovui::Idiom::Pad;
    // The header starts with zero height. setPortraitView or setLandscapeView later sizes it from
    // its background image.
    auto header = ovui::ImageView::create({8, 25, width - 16, 0});
    header->setUserInteractionEnabled(true);
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    // The buttons capture only a weak reference, so a tap after the controller is gone does
    // nothing.
    const auto self = [weak]() { return std::static_pointer_cast<OVMemberCenterViewController>(weak.lock()); };

    m_back = ovui::Button::create();
    m_back->setTitle("返回", ovui::ControlStateNormal);
    m_back->setTitleColor(ovui::Color::white(), ovui::ControlStateNormal);
    m_back->setFontSize(13);
    m_back->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto s = self())
            s->goback();
    });
    header->addSubview(m_back);

    m_charge = ovui::Button::create();
    m_charge->setTitle("充值", ovui::ControlStateNormal);
    m_charge->setFontSize(13);
    m_charge->addTarget(ovui::ControlEvent::TouchUpInside, [self](ovui::Button&) {
        if (auto s = self())
            s->gocharge();
    });
    header->addSubview(m_charge);

    ovui::ImagePtr frameImage = OVBundleResources::imageNamed("ovt_Head-portrait_bg");
    const ovui::Size logo = frameImage ? frameImage->size() : ovui::Size{};
    // With a 320-point view on a phone, x = (320 - 160) / 2 = 80. On the iPad it sits 20 points
    // right of the centre.
    m_logoFrame = ovui::ImageView::create({pad ? width / 2 + 20 : (width - 160) / 2, 47, logo.width, logo.height});
    m_logoFrame->setImage(frameImage);
    header->addSubview(m_logoFrame);

    const ovui::Rect f = m_logoFrame->frame();
    // The avatar sits 4 points in from the left and 3 from the top of the frame image, and is 8
    // points smaller. It is clamped at 0 when the frame image is missing. The corner radius of
    // half the width makes it round.
    m_logo = OVImageView::create({f.x() + 4, f.y() + 3, std::max(0.f, f.width() - 8), std::max(0.f, f.height() - 8)});
    m_logo->setClipsToBounds(true);
    m_logo->setCornerRadius(m_logo->frame().width() / 2);
    header->addSubview(m_logo);

    // Captures header by reference, so it is used only within this call.
    const auto line = [&](const ovui::Rect& frame) {
        auto label = ovui::Label::create(frame);
        label->setTextColor(ovui::Color::white());
        label->setBackgroundColor(ovui::Color::clear());
        label->setFontSize(13);
        header->addSubview(label);
        return label;
    };
    // Name and balance labels sit 7 points right of the avatar frame, 14 points apart vertically.
    m_name = line({f.maxX() + 7, 54, 140, 14});
    m_money = line({f.maxX() + 7, 68, 220, 14});
    return header;
}

void OVMemberCenterViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    setTitle("会员中心");
    OVNotificationCenter::defaultCenter()->addObserver(this, MCRefreshUserInformation,
                                                       [this](const OVNotification&) { requestUserData(); });
    membercenter::setPatternBackground(view(), "bg.png");
    // Order matters: the table's y comes from the header's bottom, and the switch button's y from
    // the table's bottom.
    m_header = MemberInfoLoad();
    view()->addSubview(m_header);

    // Default items with types 1, 2, 3 and 5. Item 0 fills section 0, items 1 and 2 fill section
    // 1, and item 3 (and item 4, if there is one) fills section 2.
    m_settings = {{"ovt_consumption", "消费明细", 1},
                  {"ovt_safe", "帐号安全", 2},
                  {"ovt_message", "消息中心", 3},
                  {"ovt_about", "关于", 5}};
    const float width = view()->bounds().width();
    m_table = ovui::TableView::create({8, m_header->frame().maxY() + 10, width - 16, 240});
    m_table->setBackgroundColor(ovui::Color::clear());
    buildMenu();
    view()->addSubview(m_table);

    m_switch = OVBaseView::bigRedButtonWithTitle("切换帐号");
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    m_switch->addTarget(ovui::ControlEvent::TouchUpInside, [weak](ovui::Button&) {
        if (auto self = weak.lock())
            static_cast<OVMemberCenterViewController*>(self.get())->OtherAccountLogin();
    });
    // The switch button starts flush under the table; the portrait layout adds a 6-point gap.
    m_switch->setFrame({8, m_table->frame().maxY(), width - 16, m_switch->frame().height()});
    view()->addSubview(m_switch);

    // Both answers go to one handler, which tells them apart by tag. Listening begins before the
    // request so neither answer is missed.
    OVRequestBoxes::listenTag(OrvantaAPITagAccountInformation, this, &OVMemberCenterViewController::getMemberInfoResponse);
    OVRequestBoxes::listenTag(OrvantaAPITagAccountOVMoney, this, &OVMemberCenterViewController::getMemberInfoResponse);
    requestUserData();
}

void OVMemberCenterViewController::viewWillAppear(bool animated)
{
    ovui::ViewController::viewWillAppear(animated);
    // The bar is hidden while this page shows and restored in viewWillDisappear.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
    membercenter::fitPatternBackground(view());
    // Applies the layout for the current orientation on every appearance, including a return from
    // a pushed page.
    UpdatePageviewOrientation(static_cast<int>(ovui::Device::orientation()));
}

void OVMemberCenterViewController::viewWillDisappear(bool animated)
{
    ovui::ViewController::viewWillDisappear(animated);
    if (ovui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
}

void OVMemberCenterViewController::willRotateToInterfaceOrientation(int orientation, double)
{
    UpdatePageviewOrientation(orientation);
}

// ---- the menu ----

void OVMemberCenterViewController::setSettings(std::vector<Setting> settings)
{
    m_settings = std::move(settings);
    // Before viewDidLoad there is no table, so the list is only stored.
    if (m_table)
        buildMenu();
}

float OVMemberCenterViewController::heightForRowInSection(int section) const
{
    switch (section) {
    case 0: return kRowHeight;
    case 1: return 2 * kRowHeight;
    // Only items past the first three fall in section 2. For example, 4 items give 44, 5 give 88,
    // and 3 or fewer give 0.
    case 2: return m_settings.size() > 3 ? (m_settings.size() - 3) * kRowHeight : 0;
    default: return 0;
    }
}

std::vector<OVMenuView::Item> OVMemberCenterViewController::itemsOfSection(int section, std::vector<int>& types) const
{
    std::vector<size_t> indices;
    if (section == 0)
        indices = {0};
    else if (section == 1)
        indices = {1, 2};
    else if (m_settings.size() >= 5)
        indices = {3, 4};
    else
        indices = {3};
    std::vector<OVMenuView::Item> items;
    for (size_t i : indices)
        if (i < m_settings.size()) {
            items.push_back(OVMenuView::Item::entry(m_settings[i].title, OVBundleResources::imageNamed(m_settings[i].icon)));
            types.push_back(m_settings[i].settingtype);
        }
    return items;
}

void OVMemberCenterViewController::buildMenu()
{
    // Rebuilt from scratch; m_menus[i] is the menu of section i.
    m_menus.clear();
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    const float width = m_table->frame().width();
    for (int section = 0; section < kSections; ++section) {
        std::vector<int> types;
        std::vector<OVMenuView::Item> items = itemsOfSection(section, types);
        // Each closure keeps its own copy of the section's types and ignores a tap whose index has
        // no type.
        auto menu = OVMenuView::menuViewWithItems(std::move(items), [weak, types](const OVMenuView::Item&, size_t index) {
            auto self = weak.lock();
            if (self && index < types.size())
                static_cast<OVMemberCenterViewController*>(self.get())->startPushSettingView(types[index]);
        });
        menu->setFrame({0, 0, width, menu->frame().height()});
        menu->setScrollEnabled(false);
        m_menus.push_back(menu);
    }
    // Rows: section 0, a 6-point gap, section 1, a gap, section 2 (each gap is a section header).
    const auto self = [weak]() { return std::static_pointer_cast<OVMemberCenterViewController>(weak.lock()); };
    // 2 * 3 - 1 = 5 rows.
    m_table->dataSource.numberOfRows = [](ovui::TableView&) -> size_t { return 2 * kSections - 1; };
    m_table->dataSource.heightForRow = [self](ovui::TableView&, size_t row) -> float {
        auto s = self();
        if (!s)
            return 0;
        // Odd rows are gaps. Rows 0, 2 and 4 map to sections 0, 1 and 2 ((row + 1) / 2), and rows
        // 1 and 3 are the gaps before sections 1 and 2.
        const int section = static_cast<int>((row + 1) / 2);
        return row % 2 == 1 ? heightForHeaderInSection(section) : s->heightForRowInSection(section);
    };
    m_table->dataSource.cellForRow = [self](ovui::TableView& table, size_t row) -> ovui::ViewPtr {
        auto s = self();
        if (!s)
            return nullptr;
        const int section = static_cast<int>((row + 1) / 2);
        if (row % 2 == 1)
            return ovui::View::create({0, 0, table.frame().width(), heightForHeaderInSection(section)});
        auto cell = ovui::View::create({0, 0, table.frame().width(), s->heightForRowInSection(section)});
        cell->setBackgroundColor(ovui::Color::clear());
        // The section's single menu view is reused: each new cell takes it as a subview, with its
        // width matched to the table.
        const std::shared_ptr<OVMenuView>& menu = s->m_menus[static_cast<size_t>(section)];
        menu->setFrame({0, 0, table.frame().width(), menu->frame().height()});
        cell->addSubview(menu);
        return cell;
    };
    m_table->reloadData();
}

OVMenuView* OVMemberCenterViewController::menuOfSection(int section) const
{
    return section >= 0 && static_cast<size_t>(section) < m_menus.size() ? m_menus[static_cast<size_t>(section)].get()
                                                                          : nullptr;
}

void OVMemberCenterViewController::startPushSettingView(int settingtype)
{
    ovui::NavigationController* navigation = navigationController();
    // Without a navigation controller no page can be pushed, so nothing happens.
    if (!navigation)
        return;
    ovui::ViewControllerPtr page;
    switch (settingtype) {
    case 1: page = std::make_shared<ConsumerRecordsViewController>(); break;
    case 2: page = std::make_shared<AccountSafeViewController>(); break;
    case 3: page = std::make_shared<MessageCenterViewController>(); break;
    case 4:
    case 6: {
        auto forum = std::make_shared<OVBBSViewController>();
        // Types 4 and 6 open the same forum page; only 6 sets the game-zone flag.
        forum->setIsGameZoneWebView(settingtype == 6);
        page = forum;
        break;
    }
    case 5: page = std::make_shared<OVaboutViewController>(); break;
    default: return;
    }
    navigation->pushViewController(page, true);
}

// ---- answers ----

void OVMemberCenterViewController::requestUserData()
{
    // Two separate requests whose answers arrive separately, each with its own tag.
    OrvantaAPI::AccountInformation();
    OrvantaAPI::AccountOVMoney();
}

void OVMemberCenterViewController::getMemberInfoResponse(const OVNotification& note)
{
    // A note without an object for userInfo gives tag 0, which matches neither branch.
    const int tag = note.userInfo.isObject() ? NSNullSafe::intValue(note.userInfo[kInfoTag]) : 0;
    const Json::Value& answer = OrvantaAPI::responseOf(note);
    if (!OrvantaAPI::isSuccessNotification(note)) {
        // Message order: no answer shows kNetworkText; otherwise error_msg's text, then the
        // kErrorMsg field, then kNetworkText.
        if (answer.isNull()) {
            OVNotices::messageBox(kNetworkText);
        } else {
            // The server's text as it is: any type shows as its text, HTML as plain text.
            const Json::Value error = answer.isObject() ? answer.get("error_msg", Json::Value()) : Json::Value();
            std::string text = NSNullSafe::description(error);
            if (text.empty())
                text = ovrecord::text(answer, kErrorMsg).value_or(kNetworkText);
            OVNotices::messageBox(text);
        }
        return;
    }
    if (tag == OrvantaAPITagAccountInformation) {
        OVKeptValues::setMemberCenterInfomation(answer);
        const std::string avatar = ovrecord::text(answer, "avatar_url").value_or("");
        if (isWebAddress(avatar))
            m_logo->setImageWithURL(avatar);
    } else if (tag == OrvantaAPITagAccountOVMoney) {
        m_money->setText("余额  " + ovmoney::balanceLine(ovrecord::text(answer, "walletMoney").value_or("")));
    }
}

// ---- actions ----

void OVMemberCenterViewController::goback()
{
    // Dismisses the presented navigation controller, taking this page and any pages pushed on it
    // along.
    if (ovui::NavigationController* navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
}

void OVMemberCenterViewController::gocharge()
{
    auto box = AmountInputBoxCustomView::create(view()->bounds());
    // Only a weak reference is kept; the view hierarchy owns the box. Once it is removed,
    // inputAmountBoxView returns null.
    m_amountBox = box;
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    box->setPushBlock([weak](const std::string& amount) {
        auto self = weak.lock();
        ovui::NavigationController* navigation = self ? self->navigationController() : nullptr;
        if (!navigation)
            return;
        // The entered amount goes into the recharge address, and the payment page is pushed with
        // its back button shown and payment type 0.
        auto page = OVChargePaymentWebVC::OVPaymentWebVCWithURLRequest(OrvantaAPI::rechargeWithStringWithMoney(amount));
        page->setIsDisplayBackButton(true);
        page->setPaymentType(0);
        navigation->pushViewController(page, true);
    });
    std::weak_ptr<ovui::View> weakBox = box;
    box->setDisappearBlock([weakBox](bool) {
        if (auto b = weakBox.lock()) {
            if (ovui::View* parent = b->superview())
                parent->sendSubviewToBack(b.get());
            // On disappearing, the box takes itself out of the view; it holds itself weakly so the
            // block does not keep it alive.
            b->removeFromSuperview();
        }
    });
    view()->addSubview(box);
    box->boxShow();
}

void OVMemberCenterViewController::OtherAccountLogin()
{
    ovui::NavigationController* navigation = navigationController();
    const auto switchAccount = [] {
        OVPlatformServices* platform = OVPlatformServices::shared();
        // The steps run in order: log out, clear the user in both stores, tell listeners, turn
        // auto-login off, then start login.
        platform->OVLogout();
        // The user goes at once: a logout answer that comes while the login screen is up is not
        // acted on, and must not leave the old user signed in after the game heard the logout.
        platform->setUserInformation(std::nullopt);
        OVIdentifiers::setUserInformation(std::nullopt);
        OVNotificationCenter::defaultCenter()->postNotification({kOVPlatformLogoutResultNotification});
        OVAccountStore::setIsAutoLogin(false);
        platform->OVLogin();
    };
    // The switch runs in the dismissal's completion, so the login screen comes up only after the
    // member centre has gone.
    if (navigation)
        navigation->dismissViewControllerAnimated(true, switchAccount);
    else
        switchAccount();
}

// ---- layout ----

void OVMemberCenterViewController::UpdatePageviewOrientation(int orientation)
{
    // A shown amount box is resized for the new orientation before the page's own layout changes.
    if (auto box = m_amountBox.lock())
        box->adjustSize();
    if (orientation == 1 || orientation == 2)
        setPortraitView();
    else if (orientation == 3 || orientation == 4)
        ovui::Device::userInterfaceIdiom() == ovui::Idiom::Pad ? setPortraitView() : setLandscapeView();
}

void OVMemberCenterViewController::setPortraitView()
{
    if (!m_header)
        return;
    m_layout = "portrait";
    const float width = view()->bounds().width();
    const bool pad = ovui::Device::userInterfaceIdiom() == ovui::Idiom::Pad;
    ovui::ImagePtr background = OVBundleResources::imageNamed("ovt_Personal-center_bg");
    const ovui::Size image = background ? background->size() : ovui::Size{};
    m_header->setImage(background);
    ovui::Rect header = m_header->frame();
    // The header keeps its position, takes the view's width minus 16, and takes the background
    // image's height.
    header.size = {width - 16, image.height};
    setFrameAnimated(*m_header, header);

    const float buttonHeight = imageHeight("ovt_return-top-up");
    for (ovui::Button* button : {m_back.get(), m_charge.get()}) {
        button->setBackgroundImage(OVBaseView::stretchableImage("ovt_return-top-up", 3, 0), ovui::ControlStateNormal);
        button->setBackgroundImage(OVBaseView::stretchableImage("ovt_return-top-up_pressed", 3, 0),
                                   ovui::ControlStateHighlighted);
    }
    m_back->setFrame({10, 9, 55, buttonHeight});
    // The top-up button is right-aligned inside the header. With a 320-point view it sits at 320 -
    // 16 - 10 - 55 = 239.
    m_charge->setFrame({width - 16 - 10 - 55, 9, 55, buttonHeight});

    ovui::Rect logo = m_logoFrame->frame();
    // The logo's x comes from the background image's width, not the header's.
    logo.origin = {pad ? image.width / 2 + 20 : (image.width - 160) / 2, 47};
    m_logoFrame->setFrame(logo);
    m_logo->setFrame({logo.x() + 4, logo.y() + 3, m_logo->frame().width(), m_logo->frame().height()});
    m_name->setTextAlignment(ovui::TextAlignment::Left);
    m_name->setFrame({logo.maxX() + 7, 56, 140, 14});
    m_money->setTextAlignment(ovui::TextAlignment::Left);
    // The balance label stretches to the header's right edge.
    m_money->setFrame({logo.maxX() + 7, m_name->frame().maxY() + 5, header.width() - logo.maxX() - 7, 14});

    m_table->setFrame({8, header.maxY() + 10, width - 16, 240});
    m_table->reloadData();
    m_switch->setFrame({8, m_table->frame().maxY() + 6, width - 16, m_switch->frame().height()});
}

void OVMemberCenterViewController::setLandscapeView()
{
    if (!m_header)
        return;
    m_layout = "landscape";
    const float width = view()->bounds().width();
    ovui::ImagePtr background = OVBundleResources::imageNamed("ovt_bg_heng");
    const ovui::Size image = background ? background->size() : ovui::Size{};
    m_header->setImage(background);
    ovui::Rect header = m_header->frame();
    // In landscape the header takes the image's exact size and keeps its origin.
    header.size = image;
    setFrameAnimated(*m_header, header);

    m_back->setBackgroundImage(OVBaseView::stretchableImage("ovt_return-black_normal_heng", 3, 0), ovui::ControlStateNormal);
    m_back->setBackgroundImage(OVBaseView::stretchableImage("ovt_return-black_pressed_heng", 3, 0),
                               ovui::ControlStateHighlighted);
    m_back->setFrame({10, 9, 43, imageHeight("ovt_return-black_normal_heng")});
    m_charge->setBackgroundImage(OVBaseView::stretchableImage("ovt_return-top-up_normal_heng", 3, 0),
                                 ovui::ControlStateNormal);
    m_charge->setBackgroundImage(OVBaseView::stretchableImage("ovt_return-top-up_pressed_heng", 3, 0),
                                 ovui::ControlStateHighlighted);

    ovui::Rect logo = m_logoFrame->frame();
    // The logo is centred across the header, 78 points down.
    logo.origin = {(header.width() - logo.width()) / 2, 78};
    m_logoFrame->setFrame(logo);
    m_logo->setFrame({logo.x() + 4, logo.y() + 3, m_logo->frame().width(), m_logo->frame().height()});
    m_name->setTextAlignment(ovui::TextAlignment::Center);
    // centreOn only sets x; the next line sets y below the logo.
    centreOn(*m_name, *m_logoFrame);
    m_name->setFrame({m_name->frame().x(), logo.maxY() + 6, m_name->frame().width(), m_name->frame().height()});
    m_money->setTextAlignment(ovui::TextAlignment::Center);
    centreOn(*m_money, *m_logoFrame);
    m_money->setFrame({m_money->frame().x(), m_name->frame().maxY() + 5, m_money->frame().width(), m_money->frame().height()});
    // The size is set first so centreOn centres a 56-point-wide button.
    m_charge->setFrame({0, 0, 56, imageHeight("ovt_return-top-up_normal_heng")});
    centreOn(*m_charge, *m_logoFrame);
    m_charge->setFrame({m_charge->frame().x(), m_money->frame().maxY() + 10, 56, m_charge->frame().height()});

    const float switchHeight = m_switch->frame().height();
    // The table fills the space right of the header, leaving room below for the switch. For
    // example, with a 568-point view and a header at x 8 that is 250 wide, x = 258 + 7 = 265 and
    // width = 568 - 250 - 22 = 296, ending 7 points from the edge.
    m_table->setFrame({header.maxX() + 7, header.y(), width - header.width() - 22, header.height() - switchHeight - 6});
    m_table->reloadData();
    m_switch->setFrame({m_table->frame().x(), m_table->frame().maxY() + 6, m_table->frame().width(), switchHeight});
}
