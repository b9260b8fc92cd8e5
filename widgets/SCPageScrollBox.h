// A scroll box of equal pages in a row (or column): a drag that ends snaps to a whole page,
// a quarter-page drag turns it, and the delegate and the scripts hear of turns to the
// previous or next page. A first-time flag per page lets a screen fill a page lazily the
// first time a drag shows it; the flag is cleared only after the turn handlers ran, so they
// can still ask.
#pragma once

#include "CCRefPtr.h"
#include "SCScrollBox.h"

namespace core2d {
class CCArray;
}

namespace VIZeridu {

class SCPageScrollBox;

class SCPageScrollBoxDelegate {
public:
    virtual ~SCPageScrollBoxDelegate() = default;
    virtual void onPageScrollBoxScrollToPrevious(SCPageScrollBox* box) = 0;
    virtual void onPageScrollBoxScrollToNext(SCPageScrollBox* box) = 0;
};

class SCPageScrollBox : public SCScrollBox {
    SC_DECLARE_RUNTIME_CLASS(SCPageScrollBox)

public:
    SCPageScrollBox();
    ~SCPageScrollBox() override;

    static SCPageScrollBox* boxWithWidthHeight(unsigned int width, unsigned int height);
    // The scroll box's, then one page is the viewport.
    bool initWithWidthHeight(unsigned int width, unsigned int height) override;

    // Pages are the content layer's children; each added page gets a first-time flag (the
    // very first page counts as shown at once).
    using SCScrollBox::addChild;
    void addChild(SCNode* page) override;
    void addChild(SCNode* page, int zOrder) override;
    void addChild(SCNode* page, int zOrder, int tag) override;
    // Drops the flag at the page's index by position (later flags move down; later pages
    // stay where they are). Nothing for a node that is not a page.
    void removeChild(SCNode* page, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    // Snaps to a page and tells of a turn; no inertia.
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesCancelled(core2d::CCSet* touches, core2d::CCEvent* event) override;

    virtual const core2d::CCSize& getPageSize() { return pageSize; }
    virtual void setPageSize(const core2d::CCSize& size) { pageSize = size; }
    virtual SCPageScrollBoxDelegate* getDelegate() { return delegate; }
    // Not retained.
    virtual void setDelegate(SCPageScrollBoxDelegate* listener) { delegate = listener; }

    // From the offset, rounded to the nearest page; 0 for pages under one point.
    int getPageIndex();
    unsigned int getPageCount();
    // True past the flags.
    bool isPageFirstTimeSelected(unsigned int index);
    // Ignored past the flags.
    void setPageIndexSelected(unsigned int index, bool firstTime);
    // The page counts as not yet shown again.
    void canclePageSelectedFlag(unsigned int index);

    void luaSetSelectorOnScrollToPrevious(int handler) { luaScrollToPrevious = handler; }
    void luaSetSelectorOnScrollToNext(int handler) { luaScrollToNext = handler; }

protected:
    // Whole pages of the size along one axis; 0 when a page is under one point.
    static int pageSpan(float size);
    void growFlags();

    core2d::CCSize pageSize;
    SCPageScrollBoxDelegate* delegate = nullptr;  // not retained
    core2d::CCPoint touchStartPoint;
    core2d::CCPoint touchStartOffset;
    int luaScrollToPrevious = 0;
    int luaScrollToNext = 0;
    core2d::CCRefPtr<core2d::CCArray> firstTimeFlags;  // SCNumber<bool>
};

}  // namespace VIZeridu
