#include "AmountInputBoxViewController.h"

#include "OVBaseView.h"
#include "OVUIDevice.h"
#include "OVUILabel.h"
#include "OVUIQueue.h"
#include "OVUtil.h"

void AmountInputBoxViewController::viewDidLoad()
{
    ovui::ViewController::viewDidLoad();
    const ovui::Rect screen = ovui::Device::screenBounds();
    view()->setFrame(screen);
    auto panel = ovui::View::create({(screen.width() - 280) / 2, (screen.height() - 150) / 2, 280, 150});
    panel->setBackgroundColor(OVUtil::backgroundColor());
    panel->setCornerRadius(1.5f);
    view()->addSubview(panel);
    auto title = ovui::Label::create({10, 10, 260, 20});
    title->setText("充值金额");
    title->setFontSize(14);
    panel->addSubview(title);
    m_field = ovui::TextField::create({10, 40, 260, 40});
    m_field->setPlaceholder("请输入充值金额（元）");
    panel->addSubview(m_field);
    std::weak_ptr<ovui::ViewController> weak = shared_from_this();
    auto action = [weak](bool ok) {
        return [weak, ok](ovui::Button&) {
            if (auto self = weak.lock()) {
                auto* box = static_cast<AmountInputBoxViewController*>(self.get());
                ok ? box->confirm() : box->cancel();
            }
        };
    };
    auto cancelButton = ovui::Button::create({0, 100, 139, 50});
    cancelButton->setTitle("取消");
    cancelButton->setTitleColor(ovui::Color::black());
    cancelButton->addTarget(ovui::ControlEvent::TouchUpInside, action(false));
    panel->addSubview(cancelButton);
    auto okButton = ovui::Button::create({141, 100, 139, 50});
    okButton->setTitle("确定");
    okButton->setTitleColor(OVUtil::colorWithHex("1398ff"));
    okButton->addTarget(ovui::ControlEvent::TouchUpInside, action(true));
    panel->addSubview(okButton);
}

void AmountInputBoxViewController::confirm()
{
    const std::string amount = m_field ? m_field->text() : "";
    auto keep = shared_from_this();
    if (disappearBlock)
        disappearBlock(false);
    // The box leaves at the next frame; what the amount opens follows it there.
    if (pushBlock)
        ovui::MainQueue::post([push = pushBlock, amount] { push(amount); });
}

void AmountInputBoxViewController::cancel()
{
    auto keep = shared_from_this();
    if (disappearBlock)
        disappearBlock(true);
}
