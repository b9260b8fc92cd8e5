/*
 * A node that joins an inner SCButton with an SCDragNode on top of it; both are children and both
 * are also retained in members. The drag node is centred on the control and sized to it. It can
 * carry an image, a label and one node supplied by scripts, while a count badge sits at the
 * control's bottom-right corner. Every member pointer is changed through hold, and the destructor
 * releases all of them. Each change to the inner button's title or images calls setDragNodeSize,
 * so the control and the drag node follow the button's new size. The item content keeps three
 * 32-bit values in the script content.
 */
#include "DragButton.h"

#include "GlobalFunctionScreen.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCLabel.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCDragNode;
using VIZeridu::SCImage;
using VIZeridu::SCLabel;
using VIZeridu::SCNode;

namespace {

const char kFont[] = "MarkerFelt-Wide";
constexpr float kTextFontSize = 9;
constexpr float kBadgeFontSize = 8;
constexpr int kPartZOrder = 100;
constexpr int kTextZOrder = 1024;
constexpr int kBadgeZOrder = 1025;
// The badge's bottom-right corner, in from the control's.
constexpr float kBadgeInset = 2;

const CCPoint kCentre(0.5f, 0.5f);

void putInt(uint8_t* at, int32_t value)
{
    // The value is made unsigned so the right shifts of negative values are well defined.
    const uint32_t v = static_cast<uint32_t>(value);
    // Low byte first on every device; for example, 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t getInt(const uint8_t* at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(at[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

// The screen class's font size, whole points.
float fontSizeOf(float size)
{
    // Fractions are dropped toward zero; for example, 9.6 becomes 9.
    return static_cast<float>(static_cast<int>(getFontSize(size)));
}

// Takes a reference to next and drops the one to held.
template <class T>
void hold(T*& held, T* next)
{
    // Retaining before releasing keeps the object alive when next and held are the same.
    CC_SAFE_RETAIN(next);
    CC_SAFE_RELEASE(held);
    held = next;
}

}  // namespace

DragButton::~DragButton()
{
    CC_SAFE_RELEASE(m_pDragNode);
    CC_SAFE_RELEASE(m_pDragImage);
    CC_SAFE_RELEASE(m_pLabel);
    CC_SAFE_RELEASE(m_pCountBadge);
    CC_SAFE_RELEASE(m_pButton);
}

DragButton* DragButton::newDragButton()
{
    DragButton* button = new DragButton();
    // Autoreleasing before init lets the pool free the object when init fails and null is
    // returned.
    button->autorelease();
    return button->init() ? button : nullptr;
}

bool DragButton::init()
{
    if (!SCNode::init())
        return false;
    SCButton* button = SCButton::button(0);
    SCDragNode* dragNode = SCDragNode::node();
    if (!button || !dragNode)
        return false;
    // The member reference is taken in addition to the one addChild takes, so the pointer outlives
    // removal from the tree.
    hold(m_pButton, button);
    button->setTag(kButtonTag);
    addChild(button);
    hold(m_pDragNode, dragNode);
    dragNode->setTag(kDragNodeTag);
    dragNode->setDragEnabled(true, false);
    addChild(dragNode);
    return true;
}

// ---- The inner button -------------------------------------------------------------------------

void DragButton::hsetTitle(const char* text)
{
    if (!m_pButton)
        return;
    m_pButton->setTitle(text, false);
    setDragNodeSize();
}

void DragButton::hsetTitle(const char* text, const char* font, float size, const ccColor4B& colour)
{
    if (!m_pButton)
        return;
    m_pButton->setTitle(text, font, size, colour);
    setDragNodeSize();
}

void DragButton::hsetTitle(const char* file, const CCRect& rect)
{
    if (!m_pButton)
        return;
    m_pButton->setTitle(file, setRealRect(rect), false);
    setDragNodeSize();
}

void DragButton::hsetBackgroundImage(const char* path)
{
    if (!m_pButton)
        return;
    m_pButton->setBackgroundImage(path, false);
    setDragNodeSize();
}

void DragButton::hsetBackgroundImage(const char* path, const CCRect& rect)
{
    if (!m_pButton)
        return;
    m_pButton->setBackgroundImage(path, setRealRect(rect), false);
    setDragNodeSize();
}

void DragButton::hsetSelectedImage(const char* path)
{
    if (!m_pButton)
        return;
    m_pButton->setSelectedImage(path, false);
    setDragNodeSize();
}

void DragButton::hsetSelectedImage(const char* path, const CCRect& rect)
{
    if (!m_pButton)
        return;
    m_pButton->setSelectedImage(path, setRealRect(rect), false);
    setDragNodeSize();
}

void DragButton::setDragNodeSize()
{
    if (!m_pDragNode)
        return;
    if (m_pButton) {
        // The base version is called so that this class's override does not resize the button
        // again.
        SCNode::setContentSize(m_pButton->getContentSize());
        m_pButton->setPosition(CCPointZero);
    }
    const CCSize& size = getContentSize();
    m_pDragNode->setAnchorPoint(kCentre);
    m_pDragNode->setContentSize(size);
    // The drag node is centred: for an 80 x 40 control it sits at (40, 20) with anchor (0.5, 0.5).
    m_pDragNode->setPosition(CCPoint(size.width / 2, size.height / 2));
}

void DragButton::setContentSize(const CCSize& size)
{
    SCNode::setContentSize(size);
    if (m_pButton && m_pDragNode) {
        m_pDragNode->setAnchorPoint(kCentre);
        // Here the button takes the given size, the reverse of setDragNodeSize, where the control
        // takes the button's size.
        m_pButton->setContentSize(size);
        m_pDragNode->setContentSize(size);
        m_pDragNode->setPosition(CCPoint(size.width / 2, size.height / 2));
    } else if (m_pButton) {
        m_pButton->setPosition(CCPointZero);
    }
}

void DragButton::setTag(int tag)
{
    // The drag node takes the control's tag too, so after this call it no longer carries
    // kDragNodeTag.
    if (m_pDragNode)
        m_pDragNode->setTag(tag);
    SCNode::setTag(tag);
}

// ---- The drag node's contents -------------------------------------------------------------

void DragButton::centreOnDragNode(SCNode* node)
{
    // Callers must have checked m_pDragNode, since it is used without a test.
    const CCSize& size = m_pDragNode->getContentSize();
    node->setAnchorPoint(kCentre);
    node->setPosition(CCPoint(size.width / 2, size.height / 2));
}

void DragButton::adoptDragImage(SCImage* made, const char* path)
{
    // made is null when an existing image was reused; only a new image is retained and added.
    if (made) {
        hold(m_pDragImage, made);
        made->setTag(kDragImageTag);
        // Parts sit at z-order 100, under the text at 1024.
        m_pDragNode->addChild(made, kPartZOrder);
    }
    if (m_pDragImage)
        centreOnDragNode(m_pDragImage);
    // A null path is stored as the empty string.
    m_imagePath = path ? path : "";
}

void DragButton::setDragImg(const char* path)
{
    if (!m_pDragNode)
        return;
    if (m_pDragImage)
        m_pDragImage->setImage(path, false);
    // A new image is made only when none exists yet; otherwise the existing one has just been
    // given the new file.
    adoptDragImage(m_pDragImage ? nullptr : SCImage::imageWithFile(path, false), path);
}

void DragButton::setDragImg(const char* path, const CCRect& rect)
{
    if (!m_pDragNode)
        return;
    const CCRect real = setRealRect(rect);
    if (m_pDragImage)
        m_pDragImage->setImage(path, real, false);
    adoptDragImage(m_pDragImage ? nullptr : SCImage::imageWithFile(path, real, false), path);
}

void DragButton::setDragImgIsVisible(bool visible)
{
    if (m_pDragImage)
        m_pDragImage->setIsVisible(visible);
}

bool DragButton::getDragImgIsVisible()
{
    return m_pDragImage && m_pDragImage->isVisible();
}

void DragButton::setDragNodeIsVisible(bool visible)
{
    if (!m_pDragNode)
        return;
    m_pDragNode->setIsVisible(visible);
    // A hidden drag node cannot be dragged either.
    m_pDragNode->setDragEnabled(visible, false);
}

bool DragButton::getDragNodeIsVisible()
{
    return m_pDragNode && m_pDragNode->isVisible();
}

void DragButton::removeDragNodeChild()
{
    if (!m_pDragNode)
        return;
    // This also removes the carried node and the label.
    m_pDragNode->removeAllChildrenWithCleanup(true);
    // The member references are dropped so that the next setDragImg or setText makes new parts
    // rather than reusing removed ones.
    hold(m_pDragImage, static_cast<SCImage*>(nullptr));
    hold(m_pLabel, static_cast<SCLabel*>(nullptr));
}

void DragButton::setDragNode(SCNode* node)
{
    if (!m_pDragNode)
        return;
    // Any earlier carried node goes first; a null node leaves none.
    m_pDragNode->removeChildByTag(kCarriedNodeTag, true);
    if (!node)
        return;
    centreOnDragNode(node);
    node->setTag(kCarriedNodeTag);
    m_pDragNode->addChild(node, kPartZOrder);
}

SCNode* DragButton::getChildDragNode()
{
    // Null when the child is missing or is not an SCNode.
    return m_pDragNode ? dynamic_cast<SCNode*>(m_pDragNode->getChildByTag(kCarriedNodeTag)) : nullptr;
}

void DragButton::setText(const char* text)
{
    if (!text || !m_pDragNode)
        return;
    if (m_pLabel) {
        m_pLabel->setText(text);
    } else if (SCLabel* label = SCLabel::labelWithStringFont(text, kFont, fontSizeOf(kTextFontSize))) {
        hold(m_pLabel, label);
        m_pDragNode->addChild(label, kTextZOrder);
    }
    if (m_pLabel)
        centreOnDragNode(m_pLabel);
}

// ---- The count badge ------------------------------------------------------------------------

void DragButton::placeBadge()
{
    // Anchor (1, 0) is the badge's bottom-right; for a 60-wide control it sits at (58, 2).
    m_pCountBadge->setAnchorPoint(CCPoint(1, 0));
    m_pCountBadge->setPosition(CCPoint(getContentSize().width - kBadgeInset, kBadgeInset));
}

void DragButton::setCount(int count)
{
    const std::string text = std::to_string(count);
    if (m_pCountBadge) {
        // Only counts above 1 show; a count of 1 hides the badge but still updates its text.
        m_pCountBadge->setIsVisible(count > 1);
        m_pCountBadge->setText(text.c_str());
        placeBadge();
        return;
    }
    // No badge is made for counts below 2.
    if (count < 2)
        return;
    SCLabel* badge = SCLabel::labelWithStringFont(text.c_str(), kFont, fontSizeOf(kBadgeFontSize));
    if (!badge)
        return;
    hold(m_pCountBadge, badge);
    placeBadge();
    // The badge is a child of the control, not of the drag node, so it does not move with a drag.
    addChild(badge, kBadgeZOrder);
    badge->setIsVisible(true);
}

// ---- Tags and handlers ----------------------------------------------------------------------

void DragButton::setChildBtnTag(int tag)
{
    if (m_pButton)
        m_pButton->setTag(tag);
}

int DragButton::getChildBtnTag()
{
    // -1 means there is no inner button.
    return m_pButton ? m_pButton->getTag() : -1;
}

void DragButton::setChildDragNodeTag(int tag)
{
    if (m_pDragNode)
        m_pDragNode->setTag(tag);
}

int DragButton::getChildDragNodeTag()
{
    return m_pDragNode ? m_pDragNode->getTag() : -1;
}

void DragButton::luaSetClickedSelector(int handler)
{
    if (m_pButton)
        m_pButton->luaSetSelectorOnClicked(handler);
}

void DragButton::luaSetSelectorOnDragBegin(int handler)
{
    if (m_pDragNode)
        m_pDragNode->luaSetSelectorOnDragBegin(handler);
}

void DragButton::luaSetSelectorOnDragEnd(int handler)
{
    if (m_pDragNode)
        m_pDragNode->luaSetSelectorOnDragEnd(handler);
}

// ---- The item carried -----------------------------------------------------------------------

void DragButton::setItemContent(int32_t id, int32_t place, int32_t position)
{
    uint8_t bytes[kItemContentSize];
    // id, place and position sit at byte offsets 0, 4 and 8, each low byte first.
    putInt(bytes, id);
    putInt(bytes + 4, place);
    putInt(bytes + 8, position);
    setScriptContent(bytes, kItemContentSize);
}

bool DragButton::getItemContent(int32_t& id, int32_t& place, int32_t& position)
{
    void* data = nullptr;
    unsigned size = 0;
    getScriptContent(&data, size);
    // UI scripts may store any bytes here: too few for the three values count as none.
    if (!data || size < kItemContentSize)
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // The values are read back with the same byte order putInt used, independent of the device.
    id = getInt(bytes);
    place = getInt(bytes + 4);
    position = getInt(bytes + 8);
    return true;
}
