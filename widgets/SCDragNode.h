// A widget with an optional nine-patch frame chosen from a table of frame types, which claims
// the touches that begin on it: the base of most game windows, of tables and table cells.
// Only one drag node at a time is pressed (a process-wide slot records which); a press never
// turns into a lift, so what the node does is draw its frame and take the began events that
// land on it away from everything below (the moved and ended events go on).
#pragma once

#include <cstdint>

#include "CCRefPtr.h"
#include "SCNode.h"

namespace VIZeridu {

class SCDragNode;
class SCPoint9Atlas;

class SCDragNodeDelegate {
public:
    virtual ~SCDragNodeDelegate() = default;
    virtual void onNodeBeginDrag(SCDragNode* node) = 0;
    virtual void onNodeEndDrag(SCDragNode*, const core2d::CCPoint&) {}
};

class SCDragNode : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCDragNode)

public:
    // Frame types for setFrameType.
    enum {
        FrameDefault = 0, FrameTip, FrameForm, FrameFormSelect, FrameGold, FrameInputField, FrameRegional,
        FrameTip3, FrameRedWindowsTip, FrameTypeCount
    };

    SCDragNode();
    ~SCDragNode() override;

    // As large as the window until a size is set.
    static SCDragNode* node();

    // The frame follows the size.
    void setContentSize(const core2d::CCSize& size) override;
    // Also lets go of the pressed slot: a node leaving mid-press would otherwise keep it and no
    // drag node could be pressed again.
    void onExit() override;
    // The background, then the frame when it is shown.
    void draw() override;
    // Takes the pressed slot for a touch that begins on the node while the slot is free, and
    // then claims the set (unless the node is hidden and does not swallow when hidden).
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    // Gives the slot back; claims nothing.
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    // Gives the slot back as an end does.
    void ccTouchesCancelled(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void registerWithTouchDispatcher() override;

    virtual SCDragNodeDelegate* getDelegate() { return delegate; }
    // Not retained.
    virtual void setDelegate(SCDragNodeDelegate* listener) { delegate = listener; }

    // The frame of a type from the table; another type or a missing file changes nothing.
    void setFrameType(unsigned char type);
    // A frame from an image and its rectangle file; nothing when either is null, no frame when
    // it cannot be built.
    void setFrameWithFile(const char* image, const char* rectangles);
    void setFrameVisibled(bool visible) { frameVisibled = visible; }
    bool getFrameVisibled() const { return frameVisibled; }
    // Touches on or off; swallow: a press is claimed even while the node is hidden.
    void setDragEnabled(bool enabled, bool swallowWhenHidden);
    bool getDragEnabled() { return isTouchEnabled(); }

    // Stored only: a press never becomes a lift.
    void luaSetSelectorOnDragBegin(int handler) { luaDragBeginHandler = handler; }
    void luaSetSelectorOnDragEnd(int handler) { luaDragEndHandler = handler; }
    void luaColseDragEnd(int handler) { luaCloseDragEndHandler = handler; }

    bool isPressed() const { return pressed; }
    SCPoint9Atlas* getFrameAtlas() const { return frameAtlas; }

private:
    void releasePress();

    SCDragNodeDelegate* delegate = nullptr;  // not retained
    int luaDragBeginHandler = 0;
    int luaDragEndHandler = 0;
    int luaCloseDragEndHandler = 0;
    bool pressed = false;
    bool frameVisibled = false;
    uint8_t dragState = 0;  // 0 idle, 1 pressed
    core2d::CCPoint touchPoint;  // screen coordinates
    core2d::CCRefPtr<SCPoint9Atlas> frameAtlas;
    bool swallowWhenHidden = false;
};

}  // namespace VIZeridu
