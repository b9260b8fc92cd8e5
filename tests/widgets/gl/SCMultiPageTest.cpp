// The multi-page container on a running director: where the tabs go, which page shows, what
// the delegate and the script hear and when a page stops being first-time, and lookups that
// find pages but never tabs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SCButton.h"
#include "SCMultiPage.h"
#include "ControlsSupport.h"
#include "WidgetFixture.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCMultiPage;
using VIZeridu::SCNode;

namespace {

// Notes each selection and whether the page was still first-time while it was told.
class PageWatcher : public VIZeridu::SCMultiPageDelegate {
public:
    std::vector<std::string> log;
    void onPageSelected(SCMultiPage* multiPage, int index) override
    {
        log.push_back(std::to_string(multiPage->getTag()) + ":" + std::to_string(index) + ":" +
                      (multiPage->isPageFirstTimeSelected(static_cast<unsigned>(index)) ? "first" : "again"));
    }
};

class SCMultiPageTest : public vqtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        writeImage("kernal/ButtonNormal.png", 60, 20, vqtest::kGreen);
        writeImage("kernal/ButtonSelect.png", 60, 20, vqtest::kBlue);
    }
    // A small container 300 x 200 at the origin, tag 5, with pages tagged 1, 2, 3 ...
    SCMultiPage* container(int pageCount)
    {
        SCMultiPage* multiPage = SCMultiPage::pageWithType(VIZeridu::EnumMultiPageTypeSmall);
        EXPECT_NE(multiPage, nullptr);
        multiPage->setTag(5);
        multiPage->setDelegate(&watcher);
        multiPage->luaSetSelectorOnPageSelected(recorder("sel"));
        for (int i = 0; i < pageCount; ++i) {
            SCNode* page = SCNode::node();
            page->setTag(i + 1);
            multiPage->addPage(page);
        }
        multiPage->setContentSize(CCSize(300, 200));
        scene->addChild(multiPage);
        return multiPage;
    }
    std::string visiblePages(SCMultiPage* multiPage)
    {
        std::string shown;
        for (unsigned i = 0; SCNode* page = multiPage->getPageWithIndex(i); ++i)
            shown += page->getIsVisible() ? '1' : '0';
        return shown;
    }

    PageWatcher watcher;
};

}  // namespace

TEST_F(SCMultiPageTest, SmallTabsAreCentredAlongTheTopEdge)
{
    vqtest::ScopedUiScale scale(1);
    SCMultiPage* multiPage = container(3);
    const std::vector<SCButton*> found = vqtest::childrenOf<SCButton>(multiPage);
    ASSERT_EQ(found.size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(found[i]->getTag(), 10086 + static_cast<int>(i));
        EXPECT_EQ(found[i]->getPosition().x, 60 + 60 * i);
        EXPECT_EQ(found[i]->getPosition().y, 192);
        EXPECT_EQ(found[i]->getAnchorPoint().x, 0);
        EXPECT_EQ(found[i]->getAnchorPoint().y, 1);
    }
    // The first tab shows the selected image, the others the normal one.
    frames(1);
    EXPECT_EQ(readPixel(90, 182), vqtest::kBlue);
    EXPECT_EQ(readPixel(150, 182), vqtest::kGreen);
    EXPECT_EQ(readPixel(210, 182), vqtest::kGreen);

    // Large tabs start at 145 x the UI scale, 6 below the top.
    writeImage("kernal/multi-page-large-other.png", 50, 20, vqtest::kGreen);
    SCMultiPage* large = SCMultiPage::pageWithType(VIZeridu::EnumMultiPageTypeLarge);
    large->addPage(SCNode::node());
    large->addPage(SCNode::node());
    large->setContentSize(CCSize(400, 100));
    const std::vector<SCButton*> largeTabs = vqtest::childrenOf<SCButton>(large);
    ASSERT_EQ(largeTabs.size(), 2u);
    EXPECT_EQ(largeTabs[0]->getPosition().x, 145);
    EXPECT_EQ(largeTabs[1]->getPosition().x, 195);
    EXPECT_EQ(largeTabs[1]->getPosition().y, 94);
}

TEST_F(SCMultiPageTest, PressingATabShowsItsPageAndClearsFirstTimeAfterTheHandlers)
{
    vqtest::ScopedUiScale scale(1);
    SCMultiPage* multiPage = container(3);
    frames(2);
    // The first page is selected without an event.
    EXPECT_EQ(visiblePages(multiPage), "100");
    EXPECT_EQ(multiPage->selectedPageIndex(), 0);
    EXPECT_EQ(seen(), "nil");
    EXPECT_TRUE(watcher.log.empty());
    EXPECT_FALSE(multiPage->isPageFirstTimeSelected(0));
    EXPECT_TRUE(multiPage->isPageFirstTimeSelected(2));
    EXPECT_TRUE(multiPage->isPageFirstTimeSelected(7));

    tap(210, 182);  // the third tab
    EXPECT_EQ(visiblePages(multiPage), "001");
    EXPECT_EQ(multiPage->selectedPageIndex(), 2);
    EXPECT_EQ(multiPage->getCurrentPage()->getTag(), 3);
    EXPECT_EQ(watcher.log, std::vector<std::string>{"5:2:first"});
    EXPECT_EQ(seen(), "sel:5:2;");
    EXPECT_FALSE(multiPage->isPageFirstTimeSelected(2));
    frames(1);
    EXPECT_EQ(readPixel(210, 182), vqtest::kBlue);
    EXPECT_EQ(readPixel(90, 182), vqtest::kGreen);

    multiPage->selectPageWithIndex(0);
    EXPECT_EQ(watcher.log.back(), "5:0:again");
    EXPECT_EQ(visiblePages(multiPage), "100");

    // Past the pages nothing changes and nobody is told.
    forget();
    multiPage->selectPageWithIndex(3);
    multiPage->selectPageWithIndex(0xFFFFFFFFu);
    EXPECT_EQ(seen(), "nil");
    EXPECT_EQ(watcher.log.size(), 2u);
    EXPECT_EQ(multiPage->selectedPageIndex(), 0);
    EXPECT_EQ(visiblePages(multiPage), "100");
}

TEST_F(SCMultiPageTest, LookupsFindPagesNeverTabs)
{
    SCMultiPage* multiPage = container(3);
    EXPECT_EQ(multiPage->getChildByTag(2), multiPage->getPageWithIndex(1));
    EXPECT_EQ(multiPage->getPageWithTag(3), multiPage->getPageWithIndex(2));
    EXPECT_EQ(multiPage->getChildByTag(10086), nullptr);
    EXPECT_EQ(multiPage->getChildByTag(10088), nullptr);
    EXPECT_EQ(multiPage->getPageWithIndex(3), nullptr);
    multiPage->setTitleAtPage("t", "MarkerFelt-Wide", 12, 3);  // no such tab: ignored

    SCMultiPage* empty = SCMultiPage::pageWithType(VIZeridu::EnumMultiPageTypeSmall);
    EXPECT_EQ(empty->selectedPageIndex(), -1);
    EXPECT_EQ(empty->getCurrentPage(), nullptr);
    empty->addPage(nullptr);
    EXPECT_EQ(empty->selectedPageIndex(), -1);
}
