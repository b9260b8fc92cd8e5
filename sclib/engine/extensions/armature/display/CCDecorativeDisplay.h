// One display of a bone: its description, the node made for it (kept while other displays are
// shown, for reuse) and the collision outlines of its texture.
#pragma once

#include "CCColliderDetector.h"
#include "CCDisplayData.h"
#include "CCNode.h"

namespace core2d {

class CCDecorativeDisplay : public CCObject {
public:
    static CCDecorativeDisplay* create();

    CCDecorativeDisplay() = default;
    ~CCDecorativeDisplay() override;

    virtual bool init() { return true; }
    // Setters retain the new object, then release the old one.
    virtual CCNode* getDisplay() { return m_pDisplay; }
    virtual void setDisplay(CCNode* display);
    virtual CCDisplayData* getDisplayData() { return m_pDisplayData; }
    virtual void setDisplayData(CCDisplayData* displayData);
    virtual CCColliderDetector* getColliderDetector() { return m_pColliderDetector; }
    virtual void setColliderDetector(CCColliderDetector* detector);

private:
    CCNode* m_pDisplay = nullptr;
    CCDisplayData* m_pDisplayData = nullptr;
    CCColliderDetector* m_pColliderDetector = nullptr;
};

}  // namespace core2d
