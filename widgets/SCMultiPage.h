// A tabbed page container: a row of tab buttons along its top edge, one per page; the tab
// pressed shows its page and hides the others, and tells a native delegate and the scripts.
// For its first five pages it remembers whether a page was shown before, so that a screen can
// fill a page when it is first shown.
#pragma once

#include <cstdint>
#include <vector>

#include "CCRefPtr.h"
#include "SCNode.h"

namespace VIZeridu {

class SCButton;
class SCMultiPage;

enum EnumMultiPageType : int32_t {
    EnumMultiPageTypeLarge = 0,
    EnumMultiPageTypeSmall = 1,
};

class SCMultiPageDelegate {
public:
    virtual ~SCMultiPageDelegate() = default;
    virtual void onPageSelected(SCMultiPage* multiPage, int index) = 0;
};

class SCMultiPage : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCMultiPage)

public:
    // Tab button i carries this tag plus i.
    static constexpr int kFirstTabTag = 10086;

    SCMultiPage();
    ~SCMultiPage() override;

    static SCMultiPage* pageWithType(EnumMultiPageType type);

    // Records the size, then lays the tabs out again.
    void setContentSize(const core2d::CCSize& size) override;
    // The first page with the tag, or null: tab buttons are not found this way.
    core2d::CCNode* getChildByTag(int tag) override;

    virtual SCMultiPageDelegate* getDelegate() { return delegate; }
    // Not retained.
    virtual void setDelegate(SCMultiPageDelegate* d) { delegate = d; }
    virtual bool initWithType(EnumMultiPageType type);

    // Adds the page (hidden unless it is the first, which counts as selected without an event)
    // and a tab for it. A null page is ignored.
    void addPage(SCNode* page);
    // Shows the page, then tells the delegate and the script handler (tag, index); only then
    // is the page no longer first-time. An index at or past the page count changes nothing.
    void selectPageWithIndex(unsigned int index);
    // -1 without pages.
    int selectedPageIndex();
    SCNode* getCurrentPage();
    SCNode* getPageWithIndex(unsigned int index);
    SCNode* getPageWithTag(int tag);
    // True for pages past the fifth, which are not tracked.
    bool isPageFirstTimeSelected(unsigned int index);

    // The tab's title: text in the font (a warm yellow), a whole image, or a rectangle of an
    // image. An index at or past the number of tabs is ignored.
    void setTitleAtPage(const char* text, const char* font, float size, unsigned int index);
    void setTitleAtPage(const char* file, unsigned int index);
    void setTitleAtPage(const char* file, const core2d::CCRect& rect, unsigned int index);

    void luaSetSelectorOnPageSelected(int handler) { luaPageSelected = handler; }

    // The tab buttons' click.
    void onPageSelected(core2d::CCNode* button);

private:
    static constexpr unsigned int kTrackedPages = 5;

    void updateTabBackgrounds();
    void layoutTabs();

    SCMultiPageDelegate* delegate = nullptr;  // not retained
    std::vector<core2d::CCRefPtr<SCButton>> tabButtons;  // in page order
    EnumMultiPageType pageType = EnumMultiPageTypeLarge;
    std::vector<core2d::CCRefPtr<SCNode, core2d::CCCleanupOnDrop>> pages;
    unsigned int selectedIndex = 0;
    int luaPageSelected = 0;
    bool firstTimeFlags[kTrackedPages] = {true, true, true, true, true};
};

}  // namespace VIZeridu
