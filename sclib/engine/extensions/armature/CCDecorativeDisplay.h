// One display of a bone: its description, the node made for it (kept while other displays are
// shown, for reuse) and the collision outlines of its texture.
#pragma once

#include "CCColliderDetector.h"
#include "CCDisplayData.h"
#include "CCNode.h"
#include "CCRefPtr.h"

namespace core2d {

class CCDecorativeDisplay : public CCObject {
public:
    static CCDecorativeDisplay* create();

    CCDecorativeDisplay() = default;
    ~CCDecorativeDisplay() override;

    virtual bool init() { return true; }
    virtual CCNode* getDisplay() { return m_pDisplay; }
    virtual void setDisplay(CCNode* display);
    virtual CCDisplayData* getDisplayData() { return m_pDisplayData; }
    virtual void setDisplayData(CCDisplayData* displayData);
    virtual CCColliderDetector* getColliderDetector() { return m_pColliderDetector; }
    virtual void setColliderDetector(CCColliderDetector* detector);

private:
    CCRefPtr<CCNode> m_pDisplay;
    CCRefPtr<CCDisplayData> m_pDisplayData;
    CCRefPtr<CCColliderDetector> m_pColliderDetector;
};

}  // namespace core2d
