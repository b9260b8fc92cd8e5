// A node that leaves a fading ribbon behind itself as it moves: every frame it adds its world
// position to its child ribbon once it has moved farther than the minimum segment.
#pragma once

#include "CCNode.h"
#include "CCRefPtr.h"
#include "CCRibbon.h"
#include "CCTextureProtocol.h"

namespace core2d {

class CCMotionStreak : public CCNode, public CCTextureProtocol {
public:
    CCMotionStreak() = default;
    ~CCMotionStreak() override;

    // Autoreleased.
    static CCMotionStreak* streakWithFade(float fade, float seg, const char* imagePath, float width, float length,
                                          const ccColor4B& color);
    bool initWithFade(float fade, float seg, const char* imagePath, float width, float length,
                      const ccColor4B& color);

    // Scheduled every frame from initialisation on.
    void update(float dt) override;

    virtual CCRibbon* getRibbon() { return m_pRibbon; }
    CCTexture2D* getTexture() override;
    void setTexture(CCTexture2D* texture) override;
    ccBlendFunc getBlendFunc() override;
    void setBlendFunc(ccBlendFunc blendFunc) override;

private:
    // A child, and retained: removed from the streak it is still what update moves.
    CCRefPtr<CCRibbon> m_pRibbon;
    float m_fSegThreshold = 0;      // how far the streak moves before a point is added
    float m_fWidth = 0;
    CCPoint m_tLastLocation;
};

}  // namespace core2d
