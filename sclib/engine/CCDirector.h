// The owner of the frame: the GL view, the scene stack and the running scene, the projection,
// the content scale factor (points to pixels), the delta time, the FPS display and the pause
// state. The platform's frame timer calls mainLoop; everything else reaches the director through
// sharedDirector().
#pragma once

#include <string>
#include <vector>

#include "CCDisplayMetrics.h"
#include "CCEGLViewProtocol.h"
#include "CCGeometry.h"
#include "CCMutableArray.h"
#include "CCObject.h"
#include "CCPurgeHooks.h"
#include "CCRefPtr.h"
#include "CCTime.h"

namespace core2d {

class CCScene;
class CCNode;

enum ccDirectorProjection {
    kCCDirectorProjection2D = 0,      // orthographic, one unit per pixel
    kCCDirectorProjection3D = 1,      // perspective with 60 degrees field of view
    kCCDirectorProjectionCustom = 2,  // the director leaves the matrices alone
    kCCDirectorProjectionDefault = kCCDirectorProjection3D,
};

class CCDirector : public CCObject {
public:
    CCDirector();
    ~CCDirector() override;

    static CCDirector* sharedDirector();

    virtual bool init();
    virtual void setAnimationInterval(double dValue) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    virtual void mainLoop() = 0;

    CCScene* getRunningScene() { return m_pRunningScene; }
    // The scene that the next scene switch runs; null while none is pending.
    CCScene* getNextScene() { return m_pNextScene; }
    double getAnimationInterval() const { return m_dAnimationInterval; }
    bool isDisplayFPS() const { return m_bDisplayFPS; }
    void setDisplayFPS(bool bDisplayFPS) { m_bDisplayFPS = bDisplayFPS; }
    bool isRetinaDisplay() const { return m_bRetinaDisplay; }
    // Whether the scene being replaced is cleaned up at the next scene switch.
    bool isSendCleanupToScene() const { return m_bSendCleanupToScene; }
    bool isPaused() const { return m_bPaused; }
    unsigned int getFrames() const { return m_uTotalFrames; }
    float getDeltaTime() const { return m_fDeltaTime; }
    // Frames per second measured over the last half second of FPS display.
    float getFrameRate() const { return m_fFrameRate; }
    // The FPS text last produced ("%.1f"); empty until the first half second has passed.
    const std::string& getFPSText() const { return m_strFPS; }

    // The platform's view, reached through its protocol; the director owns nothing of it but
    // the content scale it hands it.
    CCEGLViewProtocol* getOpenGLView() { return m_pobOpenGLView; }
    void setOpenGLView(CCEGLViewProtocol* pobOpenGLView);
    void setGLDefaultValues();

    ccDirectorProjection getProjection() const { return m_eProjection; }
    void setProjection(ccDirectorProjection kProjection);
    float getZEye() const;
    // Re-reads the view size (the argument is ignored) and reapplies the projection.
    void reshapeProjection(const CCSize& newWindowSize);

    // The one content scale of the process (points to pixels). The director decides it and hands
    // it down to CCDisplayMetrics, where files, textures and nodes read it.
    void setContentScaleFactor(float scaleFactor);
    float getContentScaleFactor() const { return CCDisplayMetrics::getContentScaleFactor(); }
    bool enableRetinaDisplay(bool enabled);

    CCSize getWinSize() const { return CCDisplayMetrics::getWinSize(); }
    CCSize getWinSizeInPixels() const { return CCDisplayMetrics::getWinSizeInPixels(); }
    CCSize getDisplaySizeInPixels() const { return CCDisplayMetrics::getWinSizeInPixels(); }

    // View (origin top-left) and GL (origin bottom-left) points; both flip y.
    CCPoint convertToGL(const CCPoint& obPoint) const;
    CCPoint convertToUI(const CCPoint& obPoint) const;
    int getDeviceOrientation() const { return CCDisplayMetrics::getDeviceOrientation(); }

    void runWithScene(CCScene* pScene);
    void pushScene(CCScene* pScene);
    void replaceScene(CCScene* pScene);
    void popScene();
    // The next mainLoop purges the director instead of drawing.
    void end();
    bool isPurgePending() const { return m_bPurgeDirecotorInNextLoop; }

    void pause();
    void resume();
    // Runs the memory-warning hooks: frees what the caches can make again.
    void purgeCachedData();
    // CCPurgeHooks::add: onEnd runs at the director's end, onMemoryWarning (may be null) in
    // purgeCachedData, both at the service's stage.
    void addPurgeHook(ccDirectorPurgeStage stage, ccDirectorPurgeHook onEnd,
                      ccDirectorPurgeHook onMemoryWarning = nullptr);
    // Draws one frame; the frame timer reaches it through mainLoop.
    void drawScene();

protected:
    void purgeDirector();
    void setNextScene();
    void calculateDeltaTime();
    void showFPS();
    void updateContentScaleFactor();
    void createFPSLabel();

    bool m_bPurgeDirecotorInNextLoop = false;
    CCEGLViewProtocol* m_pobOpenGLView = nullptr;
    double m_dAnimationInterval = 1.0 / 60;
    double m_dOldAnimationInterval = 1.0 / 60;
    bool m_bDisplayFPS = false;
    float m_fAccumDt = 0;
    float m_fFrameRate = 0;
    CCRefPtr<CCNode> m_pFPSLabel;  // made once labels exist
    bool m_bPaused = false;
    unsigned int m_uTotalFrames = 0;
    unsigned int m_uFrames = 0;
    CCRefPtr<CCScene> m_pRunningScene;
    CCScene* m_pNextScene = nullptr;     // not retained: the stack holds it
    bool m_bSendCleanupToScene = false;
    CCRefPtr<CCMutableArray<CCScene*>> m_pobScenesStack;
    cc_timeval m_lastUpdate;
    float m_fDeltaTime = 0;
    ccDirectorProjection m_eProjection = kCCDirectorProjectionDefault;
    std::string m_strFPS;
    bool m_bIsContentScaleSupported = false;
    bool m_bRetinaDisplay = false;
};

// The director driven by the platform's frame timer (the display link's stand-in).
class CCDisplayLinkDirector : public CCDirector {
public:
    void setAnimationInterval(double dValue) override;
    void stopAnimation() override;
    void startAnimation() override;
    void mainLoop() override;
    bool isAnimationStopped() const { return m_bInvalid; }

private:
    bool m_bInvalid = false;  // animation stopped: mainLoop returns at once
};

}  // namespace core2d
