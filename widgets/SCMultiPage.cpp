/*
 * Manages pages and their tab buttons as two vectors in page order, where tab i carries tag
 * kFirstTabTag plus i. addPage adds a page and a tab, then restyles the tabs and lays them out
 * again. A tab click converts the tag back to an index and calls selectPageWithIndex. That method
 * restyles the tabs, toggles page visibility, notifies the delegate and the scripts, and only then
 * clears the first-time flag. layoutTabs depends on the content size and the tab texture width, so
 * setContentSize and addPage both rerun it.
 */
#include "SCMultiPage.h"

#include <cmath>

#include "CCTexture2D.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCWidgetImage.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCMultiPage, SCNode)

namespace {

struct TabImages {
    const char* selected;
    const char* other;
};

const TabImages& tabImages(EnumMultiPageType type)
{
    static const TabImages large = {"kernal/multi-page-large-current.png", "kernal/multi-page-large-other.png"};
    static const TabImages small = {"kernal/ButtonSelect.png", "kernal/ButtonNormal.png"};
    // Every type other than Small uses the large images.
    return type == EnumMultiPageTypeSmall ? small : large;
}

const ccColor4B kTitleColour = {253, 230, 171, 255};
// The selected tab is drawn over its neighbours.
constexpr int kSelectedTabZ = 10;

}  // namespace

SCMultiPage::SCMultiPage() = default;
SCMultiPage::~SCMultiPage() = default;

SCMultiPage* SCMultiPage::pageWithType(EnumMultiPageType type)
{
    SCMultiPage* multiPage = new SCMultiPage();
    multiPage->autorelease();
    return multiPage->initWithType(type) ? multiPage : nullptr;
}

bool SCMultiPage::initWithType(EnumMultiPageType type)
{
    if (!SCNode::init())
        return false;
    selectedIndex = 0;
    pageType = type;
    return true;
}

void SCMultiPage::setContentSize(const CCSize& size)
{
    SCNode::setContentSize(size);
    layoutTabs();
}

// -- pages --

void SCMultiPage::addPage(SCNode* page)
{
    if (!page)
        return;
    // The first page stays visible and counts as selected, and its first-time flag is cleared at
    // once without any event. Later pages start hidden.
    addChild(page);
    if (!pages.empty()) {
        page->setIsVisible(false);
    } else {
        selectedIndex = 0;
        firstTimeFlags[0] = false;
    }
    pages.emplace_back(page);

    SCButton* tab = new SCButton();
    tab->autorelease();
    if (tab->init()) {
        // The tag is taken from pages.size() after the push, so the third page's tab gets
        // kFirstTabTag plus 2.
        tab->setTag(kFirstTabTag - 1 + static_cast<int>(pages.size()));
        tab->setSelectorOnButtonClicked(this, callfuncN_selector(SCMultiPage::onPageSelected));
        addChild(tab);
        tabButtons.emplace_back(tab);
    }
    updateTabBackgrounds();
    layoutTabs();
}

void SCMultiPage::onPageSelected(CCNode* button)
{
    // The subtraction recovers the page index, and an out-of-range result is rejected by
    // selectPageWithIndex.
    selectPageWithIndex(static_cast<unsigned int>(button->getTag() - kFirstTabTag));
}

void SCMultiPage::selectPageWithIndex(unsigned int index)
{
    if (index >= pages.size())
        return;
    // Selecting the page that is already selected still notifies the delegate and the scripts.
    selectedIndex = index;
    updateTabBackgrounds();
    for (unsigned int i = 0; i < pages.size(); ++i)
        pages[i]->setIsVisible(i == index);
    // The handlers may still ask whether the page is shown for the first time.
    if (delegate)
        delegate->onPageSelected(this, static_cast<int>(index));
    runScriptHandler(luaPageSelected, static_cast<int>(index));
    if (index < kTrackedPages)
        firstTimeFlags[index] = false;
}

int SCMultiPage::selectedPageIndex()
{
    // selectedIndex stays 0 with no pages, so the -1 here is what signals that there are none.
    return pages.empty() ? -1 : static_cast<int>(selectedIndex);
}

SCNode* SCMultiPage::getCurrentPage()
{
    return getPageWithIndex(selectedIndex);
}

SCNode* SCMultiPage::getPageWithIndex(unsigned int index)
{
    return index < pages.size() ? pages[index].get() : nullptr;
}

SCNode* SCMultiPage::getPageWithTag(int tag)
{
    for (SCNode* page : pages)
        if (page->getTag() == tag)
            return page;
    return nullptr;
}

CCNode* SCMultiPage::getChildByTag(int tag)
{
    return getPageWithTag(tag);
}

bool SCMultiPage::isPageFirstTimeSelected(unsigned int index)
{
    return index >= kTrackedPages || firstTimeFlags[index];
}

// -- tabs --

void SCMultiPage::setTitleAtPage(const char* text, const char* font, float size, unsigned int index)
{
    // The index is checked against the tab count, not the page count.
    if (index < tabButtons.size())
        tabButtons[index]->setTitle(text, font, size, kTitleColour);
}

void SCMultiPage::setTitleAtPage(const char* file, unsigned int index)
{
    if (index < tabButtons.size())
        tabButtons[index]->setTitle(file);
}

void SCMultiPage::setTitleAtPage(const char* file, const CCRect& rect, unsigned int index)
{
    if (index < tabButtons.size())
        tabButtons[index]->setTitle(file, rect);
}

void SCMultiPage::updateTabBackgrounds()
{
    const TabImages& images = tabImages(pageType);
    for (unsigned int i = 0; i < tabButtons.size(); ++i) {
        const bool selected = i == selectedIndex;
        tabButtons[i]->setBackgroundImage(selected ? images.selected : images.other);
        // The selected tab is raised to z 10 and every other tab goes back to 0.
        reorderChild(tabButtons[i], selected ? kSelectedTabZ : 0);
    }
}

void SCMultiPage::layoutTabs()
{
    if (tabButtons.empty())
        return;
    // The tab width comes from the unselected image. If that texture cannot be loaded, the tabs
    // stay where they were.
    CCTexture2D* other = loadWidgetTexture(tabImages(pageType).other);
    if (!other)
        return;
    const float tabWidth = other->getContentSize().width;
    const CCSize size = getContentSize();
    const CCPoint& s = uiScale();
    float x;
    float top;
    if (pageType == EnumMultiPageTypeSmall) {
        // Small tabs are centred as a row: a width of 400 with three 100-point tabs starts at x
        // 50. Large tabs start at a fixed scaled offset instead.
        x = (size.width - static_cast<float>(tabButtons.size()) * tabWidth) / 2;
        top = size.height - 8 * s.y;
    } else {
        x = 145 * s.x;
        top = size.height - 6 * s.y;
    }
    for (SCButton* tab : tabButtons) {
        // Each running x is truncated. With tabs 90.5 wide starting at 50, the x values are 50,
        // 140 and 230, so fractions are dropped at every step.
        x = std::trunc(x);
        tab->setAnchorPoint(CCPoint(0, 1));
        tab->setPosition(CCPoint(x, top));
        x += tabWidth;
    }
}

}  // namespace VIZeridu
