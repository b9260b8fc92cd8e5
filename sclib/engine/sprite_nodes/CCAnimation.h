// A named list of sprite frames shown in turn with one delay between them. The animate action
// plays it on a sprite; the animation cache keeps animations by name.
#pragma once

#include <string>

#include "CCGeometry.h"
#include "CCMutableArray.h"
#include "CCObject.h"
#include "CCRefPtr.h"

namespace core2d {

class CCSpriteFrame;
class CCTexture2D;

class CCAnimation : public CCObject {
public:
    CCAnimation();
    ~CCAnimation() override;

    // Autoreleased animations; the frame lists are copied, so later changes to the caller's
    // list do not reach the animation.
    static CCAnimation* animation();
    static CCAnimation* animationWithFrames(CCMutableArray<CCSpriteFrame*>* frames);
    static CCAnimation* animationWithFrames(CCMutableArray<CCSpriteFrame*>* frames, float delay);
    bool initWithFrames(CCMutableArray<CCSpriteFrame*>* frames, float delay);

    void addFrame(CCSpriteFrame* frame);
    // A frame of the texture's rectangle in points.
    void addFrameWithTexture(CCTexture2D* texture, const CCRect& rect);
    // A frame of the whole image; nothing is added when the file gives no texture.
    void addFrameWithFileName(const char* path);

    CCMutableArray<CCSpriteFrame*>* getFrames() { return m_pobFrames; }
    // Retains the new list before releasing the old one.
    void setFrames(CCMutableArray<CCSpriteFrame*>* frames);
    float getDelay() { return m_fDelay; }
    void setDelay(float delay) { m_fDelay = delay; }
    const std::string& getName() { return m_nameStr; }
    void setName(const char* name) { m_nameStr = name ? name : ""; }

private:
    std::string m_nameStr;
    float m_fDelay = 0;
    CCRefPtr<CCMutableArray<CCSpriteFrame*>> m_pobFrames;
};

}  // namespace core2d
