// What stands in a map scene: an object with a map position (points, y downward from the map's
// top-left corner), a frame rect for hit tests and layout, and a sort key that orders drawing.
// The map scene holds its elements in a sort array and draws them itself; they are not nodes.
#pragma once

#include "CCGeometry.h"
#include "SCSortArray.h"

namespace VIZeridu {

class SCMainScene;

class SCSceneElement : public SCSortObject {
public:
    SCSceneElement() = default;
    ~SCSceneElement() override;

    // Fills the element that the zone carries (an element is abstract: nothing else is made).
    core2d::CCObject* copyWithZone(core2d::CCZone* zone) override;

    // The scene that holds the element, set and cleared by the scene itself; not retained.
    virtual SCMainScene* getMainScene() { return m_pMainScene; }
    virtual void setMainScene(SCMainScene* scene) { m_pMainScene = scene; }
    virtual const core2d::CCPoint& getPosition() { return m_position; }
    // Places the element, gives it a half-window frame rect centred there and sorts it by its
    // map y truncated toward zero; subclasses that know their drawn extent measure their own.
    // Inline: a subclass's own placing ends here at every step of a move.
    virtual void setPosition(const core2d::CCPoint& position)
    {
        m_position = position;
        m_frameRectFollows = true;
        m_frameRectMoved = true;
        m_sortKeyMoved = true;
    }
    // The key that setPosition gave, made when read, or the one set since.
    int getSortKey() override;
    void setSortKey(int key) override;
    virtual const core2d::CCRect& getFrameRect()
    {
        placeFrameRect();
        return m_frameRect;
    }
    virtual const core2d::CCRect& getFrameRectInPixels()
    {
        placeFrameRect();
        return m_frameRectInPixels;
    }
    // A free value for the element's owner.
    virtual int getFlag() { return m_nFlag; }
    virtual void setFlag(int flag) { m_nFlag = flag; }
    virtual bool getIsVisibled() { return m_bIsVisibled; }
    virtual void setIsVisibled(bool visible) { m_bIsVisibled = visible; }
    virtual void setPosition(int x, int y);
    // The scene calls startup when it takes the element and cleanup when it lets it go; each
    // does nothing when the element is already in that state. cleanup also ends every schedule
    // of the element.
    virtual void startup();
    virtual void cleanup();
    // Called by the scene once a frame, in sort order.
    virtual void draw() = 0;

    bool getIsStarted() const { return m_bIsStarted; }
    // Leaves the scene that holds the element; nothing outside a scene.
    void removeFromMainScene();
    // The script click handler (0: none). The game's map scene calls it with the element's tag
    // when a touch ends on an element without a native click callback.
    void luaSetSelectorOnClicked(int handler);
    int getClickedHandler() const { return m_nClickedHandler; }
    // The native click callback, called with the element (target not retained; a null target
    // or selector means none).
    void setSelectorOnClicked(core2d::CCObject* target, core2d::SEL_CallFuncO selector)
    {
        m_pClickedTarget = target;
        m_pClickedSelector = selector;
    }
    bool hasClickedCallback() const { return m_pClickedTarget && m_pClickedSelector; }
    // Calls the native click callback when there is one.
    void onClicked()
    {
        if (hasClickedCallback())
            (m_pClickedTarget->*m_pClickedSelector)(this);
    }

protected:
    // frameRectInPixels from frameRect and the content scale factor. The rects are then the
    // subclass's own: they no longer follow the element's moves.
    void updateFrameRectInPixels();
    // Both rects as a subclass measured them; they no longer follow the element's moves.
    void setFrameRects(const core2d::CCRect& points, const core2d::CCRect& pixels);

    SCMainScene* m_pMainScene = nullptr;  // not retained
    core2d::CCPoint m_position;

private:
    // A battle moves hundreds of elements a frame and hardly any rect or key is read in
    // between: a move only marks the half-window rect and the sort key, which are made when
    // read. Kept beside the position, so that a move writes to one cache line of the element.
    bool m_frameRectFollows = false;  // the rects are the half-window rect of setPosition
    bool m_frameRectMoved = false;    // moved since that rect was made
    bool m_sortKeyMoved = false;      // moved since the sort key was made or set

protected:
    // Read through getFrameRect and getFrameRectInPixels: the half-window rect is made there.
    core2d::CCRect m_frameRect;
    core2d::CCRect m_frameRectInPixels;
    int m_nFlag = -1;
    bool m_bIsVisibled = true;
    bool m_bIsStarted = false;
    int m_nClickedHandler = 0;
    core2d::CCObject* m_pClickedTarget = nullptr;
    core2d::SEL_CallFuncO m_pClickedSelector = nullptr;

private:
    // Makes the half-window rect again when it follows the element and the element moved or the
    // window's figures changed since it was made.
    void placeFrameRect();

    core2d::CCSize m_frameRectWindow;  // the window and content scale the rect was made for
    float m_frameRectScale = 0;
};

// A rect in points scaled to pixels by the director's content scale factor.
core2d::CCRect rectInPixels(const core2d::CCRect& rect);

}  // namespace VIZeridu
