// What the native member centre's pages share: the navigation bar shown, a back item "返回" in
// it, the tiled "bg.png" behind the page, and views whose width follows the page's.
#pragma once

#include <functional>
#include <memory>

#include "OVFlexibleWidths.h"
#include "OVUIButton.h"
#include "OVUIViewController.h"

namespace membercenter {

// Puts the bundle picture behind everything in the view (it takes no touches).
void setPatternBackground(ovui::View* view, const char* imageName);
// Lets that picture cover the view again after the view changed size.
void fitPatternBackground(ovui::View* view);

// A back item in the bar of the navigation controller that shows the page: placed there when
// the page appears and taken away when it leaves.
class BackItem {
public:
    void make(ovui::ViewController* page, std::function<void()> action);
    void show(ovui::ViewController* page);
    void hide();
    ovui::Button* button() const { return m_button.get(); }

private:
    std::shared_ptr<ovui::Button> m_button;
};

}  // namespace membercenter

class MemberTableItemViewController : public ovui::ViewController {
public:
    // Opened from the floating menu, back closes the whole navigation controller.
    void setIsInsertByShotCut(bool flag) { m_insertByShotCut = flag; }
    bool isInsertByShotCut() const { return m_insertByShotCut; }
    void setIsGameZoneWebView(bool flag) { m_gameZoneWebView = flag; }
    bool isGameZoneWebView() const { return m_gameZoneWebView; }

    virtual void backButtonTaped();
    ovui::Button* leftBarButton() const { return m_back.button(); }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    OVFlexibleWidths m_flexible;

private:
    bool m_insertByShotCut = false;
    bool m_gameZoneWebView = false;
    membercenter::BackItem m_back;
};
