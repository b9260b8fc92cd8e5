/*
 * Implements a framed panel that can hold a press. setFrameType or setFrameWithFile builds a
 * nine-patch frame laid over the content size. A single press is tracked across all drag nodes
 * through s_pressedNode. A touch that begins inside the content rectangle, while no drag node
 * holds the press, takes it and sets dragState to 1. Ending, cancelling, leaving the stage or
 * destruction give it back, and moves are ignored.
 */
#include "SCDragNode.h"

#include <utility>

#include "CCTouch.h"
#include "SCAnimationHelp.h"
#include "SCPoint9Atlas.h"
#include "SCString.h"
#include "SCWidgetImage.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCDragNode, SCNode)

namespace {

struct FrameFiles {
    const char* image;
    const char* rectangles;
};

// Indexed by frame type; setFrameType rejects any index from FrameTypeCount up.
const FrameFiles kFrames[SCDragNode::FrameTypeCount] = {
    {"kernal/frame.png", "kernal/frame.txt"},
    {"kernal/Tip.png", "kernal/Tip.txt"},
    {"kernal/Form.png", "kernal/Form.txt"},
    {"kernal/FormSelect.png", "kernal/Form.txt"},
    {"kernal/Gold-frame.png", "kernal/Gold-frame.txt"},
    {"kernal/input-field.png", "kernal/input-field.txt"},
    {"kernal/Regional-frame.png", "kernal/Regional-frame.txt"},
    {"kernal/Tip3.png", "kernal/Tip3.txt"},
    {"kernal/redwindowstip.png", "kernal/redwindowstip.txt"},
};

// The drag node holding the press, only ever compared.
const SCDragNode* s_pressedNode = nullptr;

}  // namespace

SCDragNode::SCDragNode() = default;

SCDragNode::~SCDragNode()
{
    // Gives back the shared press so that a destroyed node does not block every other drag node.
    releasePress();
}

SCDragNode* SCDragNode::node()
{
    SCDragNode* widget = new SCDragNode();
    widget->autorelease();
    return widget->init() ? widget : nullptr;
}

void SCDragNode::setContentSize(const CCSize& size)
{
    SCNode::setContentSize(size);
    if (frameAtlas)
        frameAtlas->setRect(skinTargetRect(CCNode::getContentSize()));
}

void SCDragNode::setFrameType(unsigned char type)
{
    if (type >= FrameTypeCount)
        return;
    SCAnimationHelp* lookup = SCAnimationHelp::getSingleton();
    SCString* image = lookup->getRealUIResourcePath(kFrames[type].image, true, false);
    SCString* rectangles = lookup->getRealUIResourcePath(kFrames[type].rectangles, true, false);
    if (image && rectangles)
        setFrameWithFile(image->getData(), rectangles->getData());
}

void SCDragNode::setFrameWithFile(const char* image, const char* rectangles)
{
    if (!image || !rectangles)
        return;
    // The old frame goes before the new one is tried, so a failed load leaves no frame.
    frameAtlas = nullptr;
    auto atlas = CCRefPtr<SCPoint9Atlas>::adopt(new SCPoint9Atlas());
    if (!atlas->initWithFile(image, rectangles))
        return;
    frameAtlas = std::move(atlas);
    frameAtlas->setRect(skinTargetRect(CCNode::getContentSize()));
}

void SCDragNode::setDragEnabled(bool enabled, bool swallow)
{
    setTouchEnabled(enabled);
    swallowWhenHidden = swallow;
}

void SCDragNode::draw()
{
    SCNode::draw();
    if (frameVisibled && frameAtlas)
        frameAtlas->draw();
}

void SCDragNode::onExit()
{
    releasePress();
    CCLayer::onExit();
}

void SCDragNode::releasePress()
{
    dragState = 0;
    // Only the holder clears the slot; another node's press is left untouched.
    if (s_pressedNode == this)
        s_pressedNode = nullptr;
}

void SCDragNode::registerWithTouchDispatcher()
{
    registerStandardWidgetDelegate();
}

void SCDragNode::ccTouchesBegan(CCSet* touches, CCEvent* event)
{
    // The layer's handler runs first, and pressed is reset on every new touch.
    CCLayer::ccTouchesBegan(touches, event);
    pressed = false;
    CCTouch* touch = firstTouch(touches);
    if (!touch || isOutsideClip(touch))
        return;
    const CCPoint p = convertTouchToNodeSpace(touch);
    const CCSize& size = CCNode::getContentSize();
    // While this node or any other holds the press, a new touch takes nothing.
    if (p.x >= 0 && p.x <= size.width && p.y >= 0 && p.y <= size.height && !s_pressedNode) {
        dragState = 1;
        s_pressedNode = this;
        pressed = true;
        touchPoint = touch->locationInView();
    }
    // A visible node claims the touches of its press; a hidden one does so only when
    // setDragEnabled asked it to swallow.
    if (pressed && dragState == 1 && (getIsVisible() || swallowWhenHidden))
        claimTouches(touches);
}

// Empty: a move neither drags the node nor releases the press.
void SCDragNode::ccTouchesMoved(CCSet*, CCEvent*) {}

void SCDragNode::ccTouchesEnded(CCSet*, CCEvent*)
{
    releasePress();
}

void SCDragNode::ccTouchesCancelled(CCSet*, CCEvent*)
{
    releasePress();
}

}  // namespace VIZeridu
