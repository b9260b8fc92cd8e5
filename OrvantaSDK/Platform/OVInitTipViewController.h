// The start-up tip screen: a small centred panel that says why the package cannot start (no
// network, maintenance, no answer) or offers an update. The two error kinds retry by themselves
// after a countdown; the action block runs after the screen has closed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "OVNewVersionIPA.h"
#include "OVUIButton.h"
#include "OVUILabel.h"
#include "OVUITimer.h"
#include "OVUIViewController.h"

class OVInitTipViewController : public ovui::ViewController {
public:
    enum Type : int { kNetworkError = 0, kMaintenance = 1, kConnectionFailed = 2, kUpdate = 3 };
    static constexpr int kMaxContentLines = 3;

    OVInitTipViewController(int type, std::string content);
    OVInitTipViewController(int type, std::shared_ptr<OVNewVersionIPA> updateData);
    ~OVInitTipViewController() override;

    std::function<void()> tryAgainBlock;
    void setTryAgainBlock(std::function<void()> block) { tryAgainBlock = std::move(block); }

    int type() const { return m_type; }
    int totalTime() const { return m_totalTime; }
    ovui::View* containerView() const { return m_container.get(); }
    ovui::Label* titleLabel() const { return m_title.get(); }
    ovui::Label* contentLabel() const { return m_content.get(); }
    ovui::Label* sizeLabel() const { return m_size.get(); }
    ovui::Label* timeLabel() const { return m_time.get(); }
    ovui::Button* bottomButton() const { return m_bottom.get(); }
    ovui::Button* leftButton() const { return m_left.get(); }
    ovui::Button* rightButton() const { return m_right.get(); }

    void adjustSize();
    bool shouldAutorotate() const { return true; }
    unsigned int supportedInterfaceOrientations() const override { return 30; }

    void conformTapped() { close(nullptr); }
    void leftButtonTapped() { close(nullptr); }
    void rightButtonTapped() { close(tryAgainBlock); }
    void tryAgain() { close(tryAgainBlock); }
    void animationTimerDidFired();

    // "%.2f MB" above 1024 KB, else "%.2f KB".
    static std::string attachmentSize(double bytes);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // The text's height at the width, in 12-point type, at most three lines (0 for no text).
    static float measuredHeight(const std::string& text, float width);
    void close(std::function<void()> then);
    std::shared_ptr<ovui::Button> makeButton(const ovui::Rect& frame, const std::string& title,
                                             const ovui::Color& colour, void (OVInitTipViewController::*action)());

    int m_type;
    std::string m_contentString;
    std::shared_ptr<OVNewVersionIPA> m_updateData;
    int m_totalTime = 0;
    ovui::TimerPtr m_timer;
    ovui::ViewPtr m_container;
    std::shared_ptr<ovui::Label> m_title;
    std::shared_ptr<ovui::Label> m_content;
    std::shared_ptr<ovui::Label> m_size;
    std::shared_ptr<ovui::Label> m_time;
    std::shared_ptr<ovui::Button> m_bottom;
    std::shared_ptr<ovui::Button> m_left;
    std::shared_ptr<ovui::Button> m_right;
    bool m_closing = false;
};
