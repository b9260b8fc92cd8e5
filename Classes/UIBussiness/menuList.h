// A small pop-up menu: a framed column of text buttons in the middle of the screen. The chosen
// entry goes to a native delegate, then to a script handler, and the menu closes itself.
// Scripts build it from one text whose entries are joined by "_".
#pragma once

#include <string>
#include <vector>

#include "SCWindow.h"
#include "StringListDelegate.h"

namespace VIZeridu {
class SCDragNode;
}  // namespace VIZeridu

class menuList : public VIZeridu::SCWindow {
public:
    static constexpr int kTag = 5920;
    static constexpr int kListTag = 12;
    static constexpr int kFrameTag = 1;
    // The entry label on each button.
    static constexpr int kLabelTag = 1;

    menuList() = default;
    ~menuList() override = default;

    // Made with no delegate and no handler, autoreleased and initialised; null on failure.
    static menuList* newStringList();
    // The window's, then tag 5920, centred on the screen, without frame or close button, and
    // the frame node.
    bool init() override;

    // One button per entry (tag = index from 0) in a list in the frame node, then the menu goes
    // onto the running scene's UI node. Nothing when n is below 1.
    void createMenu(const std::vector<std::string>& entries, int n);
    // The scripts' form: the entries are the pieces of text between "_"; the first argument
    // is not used.
    void createMenu(const char* unused, int n, const char* text);
    void luasetSelector(int handler) { luaHandler = handler; }

    virtual StringListDelegate* getDelegate() { return delegate; }
    // Not retained.
    virtual void setDelegate(StringListDelegate* listener) { delegate = listener; }

    // The delegate, then the handler hear of the choice; then the menu leaves its parent.
    void onMenuClikced(core2d::CCNode* button);

private:
    StringListDelegate* delegate = nullptr;  // not retained
    int luaHandler = 0;
    VIZeridu::SCDragNode* frameNode = nullptr;  // child
};
