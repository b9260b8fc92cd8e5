// Shows part of a sprite by a percentage from 0 to 100: a sweep around the anchor point
// (cooldowns, loading rings) or a bar growing from one edge. Timed progress actions drive it
// through setPercentage.
#pragma once

#include <memory>

#include "CCNode.h"
#include "CCRefPtr.h"
#include "CCParticleVertexTypes.h"

namespace core2d {

class CCSprite;
class CCTexture2D;

// Scripts may pass any number: with int as the fixed type an unknown one is a plain value (the
// timer then draws nothing), not undefined behaviour.
enum CCProgressTimerType : int {
    kCCProgressTimerTypeRadialCCW = 0,      // sweep, counter-clockwise
    kCCProgressTimerTypeRadialCW = 1,       // sweep, clockwise
    kCCProgressTimerTypeHorizontalBarLR = 2,  // bar from the left edge
    kCCProgressTimerTypeHorizontalBarRL = 3,  // bar from the right edge
    kCCProgressTimerTypeVerticalBarBT = 4,    // bar from the bottom edge
    kCCProgressTimerTypeVerticalBarTB = 5,    // bar from the top edge
};

class CCProgressTimer : public CCNode {
public:
    // Out of line: what it holds is only declared here.
    CCProgressTimer();
    ~CCProgressTimer() override;

    // Autoreleased; null when the image or texture gives no sprite.
    static CCProgressTimer* progressWithFile(const char* path);
    static CCProgressTimer* progressWithTexture(CCTexture2D* texture);
    bool initWithFile(const char* path);
    bool initWithTexture(CCTexture2D* texture);

    float getPercentage() const { return m_fPercentage; }
    // Clamped to 0..100; the shape is rebuilt only when the value changes.
    void setPercentage(float percentage);
    CCProgressTimerType getType() const { return m_eType; }
    // Drops the shape: nothing is drawn until the percentage changes again.
    void setType(CCProgressTimerType type);
    CCSprite* getSprite() { return m_pSprite; }
    void setSprite(CCSprite* sprite);

    void draw() override;

    // The shape as drawn: a fan (sweep) or a strip (bar) in the node's space; null when none.
    int getVertexCount() const { return m_nVertexDataCount; }
    const ccV2F_C4B_T2F* getVertexData() const { return m_pVertexData.get(); }

protected:
    void updateProgress();
    void updateRadial();
    void updateBar();
    void updateColor();

private:
    // The sprite's texture rectangle (texture coordinates) and its quad's size.
    struct Frame {
        CCPoint min;
        CCPoint max;
        CCSize size;
    };
    Frame spriteFrame();
    CCPoint vertexFromTexCoord(const Frame& frame, const CCPoint& texCoord);
    CCPoint boundaryTexCoord(const Frame& frame, int corner);
    // Writes one vertex: its position from the texture coordinate, the coordinate flipped as
    // the sprite is.
    void setVertex(int index, const Frame& frame, const CCPoint& texCoord);
    void freeVertexData();

    CCProgressTimerType m_eType = kCCProgressTimerTypeRadialCCW;
    float m_fPercentage = 0;
    CCRefPtr<CCSprite> m_pSprite;
    int m_nVertexDataCount = 0;
    std::unique_ptr<ccV2F_C4B_T2F[]> m_pVertexData;
};

}  // namespace core2d
