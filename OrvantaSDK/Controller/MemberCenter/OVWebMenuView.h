// The browser's row of tabs: one text button per entry of the signed-in user's menu list meant
// for the browser (in use, trigger bit 4), in list order, with an orange line under the marked
// one. A tap hands the tab's address and button to the browser, which loads the page and then
// moves the line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OVMenuInfo.h"
#include "OVUIButton.h"
#include "OVUIScrollView.h"

class OVWebMenuView : public ovui::View {
public:
    static constexpr int kFirstTag = 8888;

    static std::shared_ptr<OVWebMenuView> create(const ovui::Rect& frame);
    const char* className() const override { return "OVWebMenuView"; }

    std::function<void(const std::string& url, ovui::Button& button)> menuTap;
    void setMenuTap(std::function<void(const std::string&, ovui::Button&)> tap) { menuTap = std::move(tap); }

    const std::vector<std::string>& urls() const { return m_urls; }
    int currentSelectedIndex() const { return m_currentIndex; }
    // Marks a tab without animation; below 0 only hides the line.
    void setDefaultPosition(int position);
    void buttonTapped(ovui::Button& button);
    // Moves the line under the button over 0.3 s.
    void buttonTapAnimate(ovui::Button& button);
    // The browser's relayout: every tab width / n, the line under the marked one.
    void layoutForWidth(float width);

    ovui::ScrollView* menuScrollView() const { return m_scroll.get(); }
    const std::vector<std::shared_ptr<ovui::Button>>& buttons() const { return m_buttons; }
    const std::vector<OVMenuInfo>& menus() const { return m_menus; }
    ovui::View* selectLine() const { return m_line.get(); }
    ovui::View* separator() const { return m_separator.get(); }
    float buttonWidth() const { return m_buttonWidth; }

protected:
    explicit OVWebMenuView(const ovui::Rect& frame) : ovui::View(frame) {}

private:
    void build();

    std::vector<OVMenuInfo> m_menus;
    std::vector<std::string> m_urls;
    std::vector<std::shared_ptr<ovui::Button>> m_buttons;
    std::shared_ptr<ovui::ScrollView> m_scroll;
    ovui::ViewPtr m_line;
    ovui::ViewPtr m_separator;
    float m_buttonWidth = 0;
    int m_currentIndex = -1;
};
