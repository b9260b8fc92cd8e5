// The base of everything a menu holds: enabled and selected state and, on activation, a call
// to the target's member function and then to the script handler with the item's tag.
// Subclasses show something (a label, images, one of several sub-items) and react to being
// pressed.
#pragma once

#include "CCNodeRGBA.h"

namespace core2d {

class CCMenuItem : public CCNodeRGBA {
public:
    CCMenuItem() = default;
    // Releases the script handler.
    ~CCMenuItem() override;

    // What every subclass initialiser does first: centred anchor, target and selector (either
    // may be null), enabled and not selected.
    bool initWithTarget(CCObject* target, SEL_MenuHandler selector);

    virtual bool getIsSelected() { return m_bIsSelected; }
    virtual bool getIsEnabled() { return m_bIsEnabled; }
    virtual void setIsEnabled(bool enabled) { m_bIsEnabled = enabled; }
    // Only while enabled: the target's selector with this item, then the script handler with
    // the item's tag.
    virtual void activate();
    virtual void selected() { m_bIsSelected = true; }
    virtual void unselected() { m_bIsSelected = false; }

    // The handler is called on activation, never on entering or leaving the stage.
    void registerScriptHandler(int nHandler) override;
    void unregisterScriptHandler() override;
    int getItemScriptHandler() const { return m_nItemScriptHandler; }

    // The item's content rectangle in its parent's space, in points.
    CCRect rect();

protected:
    bool m_bIsSelected = false;
    bool m_bIsEnabled = false;
    CCObject* m_pListener = nullptr;  // not retained
    SEL_MenuHandler m_pfnSelector = nullptr;
    int m_nItemScriptHandler = 0;
};

}  // namespace core2d
