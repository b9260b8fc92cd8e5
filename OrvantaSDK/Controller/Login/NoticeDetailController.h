// A notice's detail page in a web view inside a centred, rounded box with the title "公告详情"
// and a close button. "加载中...." shows over the page while a page loads; after each load the
// page's viewport is fixed to the web view's width. Pushed on the navigation controller of the
// screen that shows the notice strip; closing pops it.
#pragma once

#include <memory>
#include <string>

#include "OVUIButton.h"
#include "OVUILabel.h"
#include "OVUIProgressOverlay.h"
#include "OVUIView.h"
#include "OVUIViewController.h"
#include "OVUIWebView.h"

class NoticeDetailView : public ovui::View {
public:
    static constexpr float kTitleBarHeight = 35;
    static constexpr const char* kLoadingText = "加载中....";

    // Builds the box and starts loading the address (as given, unescaped; nothing for "").
    static std::shared_ptr<NoticeDetailView> create(const ovui::Rect& frame, const std::string& detailUrl);
    ~NoticeDetailView() override;
    const char* className() const override { return "NoticeDetailView"; }

    // Pops the screen that owns the box, without animation.
    void close();

    const std::string& detailUrl() const { return m_detailUrl; }
    ovui::WebView* webview() const { return m_webview.get(); }
    ovui::ProgressOverlay* progressHUD() const { return m_hud.get(); }
    ovui::Label* titleLabel() const { return m_title.get(); }
    ovui::Button* closeButton() const { return m_close.get(); }
    // The viewport script run after a load, for the web view's current width.
    static std::string viewportScript(float width);

protected:
    NoticeDetailView(const ovui::Rect& frame, std::string detailUrl)
        : ovui::View(frame), m_detailUrl(std::move(detailUrl))
    {
    }

private:
    void build();
    void showOverlay();
    void hideOverlay();

    std::string m_detailUrl;
    std::shared_ptr<ovui::WebView> m_webview;
    std::shared_ptr<ovui::ProgressOverlay> m_hud;
    std::shared_ptr<ovui::Label> m_title;
    std::shared_ptr<ovui::Button> m_close;
};

class NoticeDetailController : public ovui::ViewController {
public:
    static constexpr float kBoxHeight = 300;

    explicit NoticeDetailController(std::string detailUrl) : m_detailUrl(std::move(detailUrl)) {}

    unsigned int supportedInterfaceOrientations() const override { return 30; }
    bool shouldAutorotate() const { return true; }
    bool shouldAutorotateToInterfaceOrientation(int) const { return true; }

    // Centres the box in the view, keeping its size.
    void adjustSize();
    // The interface turns: the view takes the screen's bounds and the box is centred again.
    void willAnimateRotation();

    const std::string& detailUrl() const { return m_detailUrl; }
    NoticeDetailView* detailView() const { return m_detailView.get(); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::string m_detailUrl;
    std::shared_ptr<NoticeDetailView> m_detailView;
};
