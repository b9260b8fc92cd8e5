// The one listener that widgets made from layout files (and buttons of the text markup) use
// as their delegate and click target: a used widget runs the UI script kept as its script
// content inside a client event report; edit fields with a raise flag lift the running scene
// while they are typed into.
#pragma once

#include "CCObject.h"
#include "SCDragNode.h"
#include "SCListBox.h"
#include "SCRadioGroup.h"
#include "SCTextInput.h"

namespace core2d {
class CCNode;
}

class ScriptEventListener : public core2d::CCObject,
                            public VIZeridu::SCDragNodeDelegate,
                            public VIZeridu::SCEditDelegate,
                            public VIZeridu::SCRadioGroupDelegate,
                            public VIZeridu::SCListBoxDelegate {
public:
    // Seconds the running scene takes to move up for an edit field and back.
    static constexpr float kRaiseDuration = 0.3f;

    static ScriptEventListener* getSingleton();
    static void purgeSingleton();

    // Drag nodes: nothing.
    virtual void onNodeBeginDrag(VIZeridu::SCDragNode* node) override;
    virtual void onNodeEndDrag(VIZeridu::SCDragNode* node, const core2d::CCPoint& at) override;
    // An edit whose script content is a raise record with its flag set moves the running
    // scene to the raise offset (design units) and, at the end, back to (0, 0).
    virtual void onEditBeginInput(VIZeridu::SCEdit* edit) override;
    virtual void onEditEndInput(VIZeridu::SCEdit* edit) override;
    // Never takes the text: false.
    virtual bool onEditInsertText(VIZeridu::SCEdit* edit, const char* text, int length) override;
    // The group's script runs with the group's path; the index is not used.
    virtual void onRadioGroupItemSelected(VIZeridu::SCRadioGroup* group, unsigned int index) override;
    virtual void onRadioGroupItemUnSelected(VIZeridu::SCRadioGroup* group, unsigned int index) override;
    // The selected item's script runs with the list's path.
    virtual void onListBoxItemSelected(VIZeridu::SCListBox* list, VIZeridu::SCNode* item,
                                       unsigned int index) override;
    virtual void onListBoxItemUnSelected(VIZeridu::SCListBox* list, VIZeridu::SCNode* item,
                                         unsigned int index) override;

    // Click targets: the clicked widget's script runs with its own path; a widget without
    // script content does nothing.
    void onButtonClicked(core2d::CCNode* node);
    void onCheckBoxClicked(core2d::CCNode* node);

    // The title buttons of a markup row, as MarkupTitleButtons answers them.
    void onParserBtnClick(core2d::CCNode* node);

private:
    // Runs source's script content inside an event report addressed to pathOf's path.
    void runContentScript(VIZeridu::SCNode* source, core2d::CCNode* pathOf);
    void moveRunningScene(VIZeridu::SCEdit* edit, bool raise);

    static ScriptEventListener* _singleton;
};
