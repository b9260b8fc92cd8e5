// A push button with a draggable node on top of it, for bags and formation slots: the drag
// node carries an image, a text label or any node (an item icon), and a count badge can show
// in the bottom-right corner. Scripts make and drive it. The parts are found again by fixed
// tags: -1 the drag node, -2 the inner button, -3 the drag image, -4 the carried node. The item
// a bag button shows travels in its script content as three 32-bit little-endian integers:
// item type id, place and position.
#pragma once

#include <cstdint>
#include <string>

#include "SCNode.h"

namespace VIZeridu {
class SCButton;
class SCDragNode;
class SCImage;
class SCLabel;
}  // namespace VIZeridu

class DragButton : public VIZeridu::SCNode {
public:
    static constexpr int kDragNodeTag = -1;
    static constexpr int kButtonTag = -2;
    static constexpr int kDragImageTag = -3;
    static constexpr int kCarriedNodeTag = -4;
    static constexpr unsigned kItemContentSize = 12;

    ~DragButton() override;

    // Autoreleased, with its inner button and drag node.
    static DragButton* newDragButton();
    bool init() override;

    // The inner button's titles and images; the button then sizes the whole control.
    void hsetTitle(const char* text);
    void hsetTitle(const char* text, const char* font, float size, const core2d::ccColor4B& colour);
    // rect in design units.
    void hsetTitle(const char* file, const core2d::CCRect& rect);
    void hsetBackgroundImage(const char* path);
    void hsetBackgroundImage(const char* path, const core2d::CCRect& rect);
    void hsetSelectedImage(const char* path);
    void hsetSelectedImage(const char* path, const core2d::CCRect& rect);
    // The control takes the inner button's size and the drag node covers it, centred.
    void setDragNodeSize();

    // The inner button and the drag node follow, the drag node centred.
    void setContentSize(const core2d::CCSize& size) override;
    // The drag node answers the same tag.
    void setTag(int tag) override;

    // The picture on the drag node, centred; rect in design units.
    void setDragImg(const char* path);
    void setDragImg(const char* path, const core2d::CCRect& rect);
    void setDragImgIsVisible(bool visible);
    bool getDragImgIsVisible();
    // A hidden drag node takes no touches.
    void setDragNodeIsVisible(bool visible);
    bool getDragNodeIsVisible();
    // Empties the drag node; the image and the label are made afresh when next set.
    void removeDragNodeChild();
    // Replaces the carried node (null only removes it).
    void setDragNode(VIZeridu::SCNode* node);
    VIZeridu::SCNode* getChildDragNode();
    // A label centred on the drag node; null is ignored.
    void setText(const char* text);
    // A badge for 2 or more; 0 and 1 hide it.
    void setCount(int count);

    void setChildBtnTag(int tag);
    int getChildBtnTag();
    void setChildDragNodeTag(int tag);
    int getChildDragNodeTag();

    void luaSetClickedSelector(int handler);
    void luaSetSelectorOnDragBegin(int handler);
    void luaSetSelectorOnDragEnd(int handler);

    // Stores the three values as the script content.
    void setItemContent(int32_t id, int32_t place, int32_t position);
    // False when the content is missing or shorter than the three values.
    bool getItemContent(int32_t& id, int32_t& place, int32_t& position);

    VIZeridu::SCButton* getInnerButton() const { return m_pButton; }
    VIZeridu::SCDragNode* getDragNode() const { return m_pDragNode; }
    VIZeridu::SCImage* getDragImage() const { return m_pDragImage; }
    VIZeridu::SCLabel* getTextLabel() const { return m_pLabel; }
    VIZeridu::SCLabel* getCountBadge() const { return m_pCountBadge; }

protected:
    DragButton() = default;

private:

    // Anchor (0.5, 0.5) at the drag node's centre.
    void centreOnDragNode(VIZeridu::SCNode* node);
    void placeBadge();
    // Puts a newly made image on the drag node; either way the image is centred and the path
    // remembered.
    void adoptDragImage(VIZeridu::SCImage* made, const char* path);

    // The parts are held as well as being children: a script may take one out of the tree
    // (by its tag), and the control must not then reach a freed node.
    VIZeridu::SCDragNode* m_pDragNode = nullptr;
    VIZeridu::SCImage* m_pDragImage = nullptr;
    VIZeridu::SCLabel* m_pLabel = nullptr;
    VIZeridu::SCLabel* m_pCountBadge = nullptr;
    VIZeridu::SCButton* m_pButton = nullptr;
    std::string m_imagePath;
};
