// Frame animations: a scene element that shows one frame at a time at a fixed frame rate,
// loops, and can leave its scene after its first full cycle with a native and a script call.
// Frames are tile frames from ".dat" files or sprite-sheet frames from plists, each in a holder
// that records its kind. The animation factory keeps one cached animation per group and id
// and hands out copies: copies of a tile animation share the cached animation's frames, built
// when the first copy starts and freed when the last one stops, counted in s_dat_ani_ref.
#pragma once

#include <map>

#include "CCArray.h"
#include "CCRefPtr.h"
#include "SCPlistFrame.h"
#include "SCSceneElement.h"

namespace core2d {
class CCTexture2D;
}

namespace VIZeridu {

class SCAnimationData;
class SCAnimationFrame;

enum FrameType {
    FrameTypeDat = 0,    // a tile frame (SCAnimationFrame)
    FrameTypePlist = 1,  // a sprite-sheet frame (SCPlistFrame)
};

class SCFrameAndType : public core2d::CCObject {
public:
    SCFrameAndType() = default;
    ~SCFrameAndType() override;

    virtual core2d::CCObject* getFrame() { return m_pFrame; }
    // Retains the new frame, then releases the old one.
    virtual void setFrame(core2d::CCObject* frame);
    virtual FrameType getType() { return m_type; }
    virtual void setType(FrameType type) { m_type = type; }

private:
    core2d::CCRefPtr<core2d::CCObject> m_pFrame;
    FrameType m_type = FrameTypeDat;
};

// Group id -> animation id -> 1 + the number of live copies of the cached tile animation.
extern std::map<int, std::map<int, int>> s_dat_ani_ref;

class SCAnimation : public SCSceneElement {
public:
    SCAnimation();
    ~SCAnimation() override;

    // A copy that plays at 20 frames a second with no completion handler, not completed.
    // Copies of a tile animation share its frames once started; copies of a sprite-sheet
    // animation share its frame array at once.
    core2d::CCObject* copyWithZone(core2d::CCZone* zone) override;
    // The per-frame step scheduled by startup.
    void update(float dt) override;
    // Places the animation and measures its frame rects from frame 0.
    void setPosition(const core2d::CCPoint& position) override;
    void setPosition(int x, int y) override;
    // Shares (and first builds) the cached tile frames, measures the frames and schedules the
    // per-frame step.
    void startup() override;
    // A stopped tile animation drops its frames; the last started copy also frees the cached
    // animation's frames.
    void cleanup() override;
    // Draws on the whole map of its scene while it is in one, started and visible.
    void draw() override;

    virtual int getGroupId() { return m_nGroupId; }
    virtual void setGroupId(int id) { m_nGroupId = id; }
    virtual int getIdInGroup() { return m_nIdInGroup; }
    virtual void setIdInGroup(int id) { m_nIdInGroup = id; }
    virtual float getFPS() { return m_fFPS; }
    virtual void setFPS(float fps);
    virtual bool getTransMirror() { return m_bTransMirror; }
    // Mirrors left to right and measures the current frame again.
    virtual void setTransMirror(bool mirror);
    virtual bool getOnlyPlayFirstFrame() { return m_bOnlyPlayFirstFrame; }
    virtual void setOnlyPlayFirstFrame(bool only) { m_bOnlyPlayFirstFrame = only; }
    virtual bool getAutoremoveOnComplete() { return m_bAutoremoveOnComplete; }
    virtual void setAutoremoveOnComplete(bool autoremove) { m_bAutoremoveOnComplete = autoremove; }
    // The tile data the frames are built from (the factory's); null for sprite-sheet animations.
    virtual SCAnimationData* getAnimationData() { return m_pAnimationData; }
    virtual void setAnimationData(SCAnimationData* data) { m_pAnimationData = data; }
    virtual EnumFrameAnchor getFrameAnchor() { return m_frameAnchor; }
    virtual void setFrameAnchor(EnumFrameAnchor anchor) { m_frameAnchor = anchor; }
    // The current sprite-sheet frame's untrimmed canvas.
    virtual const core2d::CCRect& getSourceFrameRect() { return m_sourceFrameRect; }
    virtual const core2d::CCRect& getSourceFrameRectInPixels() { return m_sourceFrameRectInPixels; }
    // Tint and opacity of sprite-sheet frames.
    virtual const core2d::ccColor4B& getColor() { return m_color; }
    virtual void setColor(const core2d::ccColor4B& color) { m_color = color; }
    // Set once the elapsed time reaches one full cycle, and kept.
    virtual bool getIsCompleted() { return m_bIsCompleted; }
    virtual void setIsCompleted(bool completed) { m_bIsCompleted = completed; }

    // The shared-frame counts (see s_dat_ani_ref). inc and dec change only existing entries.
    static void setAnimationSharedRef(int group, int id, int count);
    static int getAnimationSharedRef(int group, int id);
    static void incAnimationSharedRef(int group, int id);
    static void decAnimationSharedRef(int group, int id);

    // Appends a frame; the first one becomes current and gives the frame rects.
    void addFrame(SCAnimationFrame* frame);
    void addFrame(SCPlistFrame* frame);
    // Null when the index is not below the frame count.
    SCFrameAndType* getCurrentFrame();
    unsigned int getFrameCount() { return m_pFrames->count(); }
    unsigned int getCurrentFrameIndex() { return m_uCurrentFrameIndex; }
    // Ignored for an index not below the frame count.
    void setCurrentFrameIndex(unsigned int index);
    // Back to frame 0 at time 0; the completed flag stays.
    void resetAnimation();

    // Called with the animation when it completes and removes itself; not retained.
    void setSelectorOnComplete(core2d::CCObject* target, core2d::SEL_CallFuncO selector);
    // Called with the animation's tag when it completes and removes itself.
    void luaSetSelectorOnComplete(int handler);

    // Draws the current frame on a canvas of the given pixel size (y downward). The texture
    // table is not used.
    void drawEx(const core2d::CCSize& canvasSizeInPixels, const core2d::CCTexture2D** textures);

    // The frame holders in play order (shared between sprite-sheet copies).
    core2d::CCArray* getFrames() { return m_pFrames; }
    // For a copy of a tile animation: the cached animation whose frames it shares.
    SCAnimation* getSharedSource() { return m_pSharedSource; }
    // Whether building tile frames also loads their images (true unless set).
    bool getLoadFrameImages() { return m_bLoadFrameImages; }
    void setLoadFrameImages(bool load) { m_bLoadFrameImages = load; }

protected:
    void addHolder(core2d::CCObject* frame, FrameType type);
    // The frame rects from a frame holder at the current position, anchor and mirror.
    void setFrameRectWithObject(SCFrameAndType* holder);
    // The end of the first cycle of a self-removing animation.
    void completeAndLeave();

    int m_nGroupId = 0;
    int m_nIdInGroup = 0;
    float m_fFPS = 20;
    bool m_bTransMirror = false;
    bool m_bOnlyPlayFirstFrame = false;
    bool m_bAutoremoveOnComplete = false;
    SCAnimationData* m_pAnimationData = nullptr;  // not owned
    EnumFrameAnchor m_frameAnchor = EnumFrameAnchorCenter;
    core2d::CCRect m_sourceFrameRect;
    core2d::CCRect m_sourceFrameRectInPixels;
    core2d::ccColor4B m_color = {255, 255, 255, 255};
    bool m_bIsCompleted = false;
    // Wider than the formats need (they stay below 256 frames), so that longer hand-built
    // animations still play every frame.
    unsigned int m_uCurrentFrameIndex = 0;
    int m_nCompleteHandler = 0;
    bool m_bLoadFrameImages = true;
    float m_fElapsed = 0;
    float m_fFrameTime = 0.05f;
    core2d::CCRefPtr<core2d::CCArray> m_pFrames;
    core2d::CCObject* m_pCompleteTarget = nullptr;  // not retained
    core2d::SEL_CallFuncO m_pfnCompleteSelector = nullptr;
    // Retained, so that a copy never outlives the frames it shares.
    core2d::CCRefPtr<SCAnimation> m_pSharedSource;
};

}  // namespace VIZeridu
