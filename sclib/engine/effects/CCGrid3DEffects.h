// Effects on a continuous mesh: waves, flips, a lens, ripples, shaking, liquid, a twirl and the
// page turn. Each frame an effect computes every vertex it visits from the original mesh, so
// its picture at time t does not depend on earlier frames (the lens, which only works when its
// position changes, excepted).
#pragma once

#include "CCGridAction.h"

namespace core2d {

class CCWaves3D : public CCAmplitudeAction<CCGrid3DAction> {
public:
    static CCWaves3D* actionWithWaves(int wav, float amp, const ccGridSize& gridSize, float duration);
    bool initWithWaves(int wav, float amp, const ccGridSize& gridSize, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    int m_nWaves = 0;
};

// Turns the picture about its vertical axis; the grid is always one cell.
class CCFlipX3D : public CCGrid3DAction {
public:
    static CCFlipX3D* actionWithDuration(float duration);
    // False (with a log line) for any size but 1 x 1.
    bool initWithSize(const ccGridSize& gridSize, float duration) override;
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
};

class CCFlipY3D : public CCFlipX3D {
public:
    static CCFlipY3D* actionWithDuration(float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
};

// A lens over the picture; it works only when made and when its position changes.
class CCLens3D : public CCGrid3DAction {
public:
    static CCLens3D* actionWithPosition(const CCPoint& pos, float r, const ccGridSize& gridSize, float duration);
    bool initWithPosition(const CCPoint& pos, float r, const ccGridSize& gridSize, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

    float getLensEffect() const { return m_fLensEffect; }
    // Takes effect with the next change of position.
    void setLensEffect(float lensEffect) { m_fLensEffect = lensEffect; }
    const CCPoint& getPosition() const { return m_position; }
    void setPosition(const CCPoint& position);

protected:
    CCPoint m_position{-1, -1};
    float m_fRadius = 0;
    float m_fLensEffect = 0.7f;
    CCPoint m_positionInPixels;
    bool m_bDirty = false;
};

class CCRipple3D : public CCAmplitudeAction<CCGrid3DAction> {
public:
    static CCRipple3D* actionWithPosition(const CCPoint& pos, float r, int wav, float amp, const ccGridSize& gridSize,
                                          float duration);
    bool initWithPosition(const CCPoint& pos, float r, int wav, float amp, const ccGridSize& gridSize,
                          float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

    const CCPoint& getPosition() const { return m_position; }
    void setPosition(const CCPoint& position);

protected:
    CCPoint m_position;
    float m_fRadius = 0;
    int m_nWaves = 0;
    CCPoint m_positionInPixels;
};

// Jitters every vertex by up to range pixels each frame; range 0 keeps it still.
class CCShaky3D : public CCGrid3DAction {
public:
    static CCShaky3D* actionWithRange(int range, bool shakeZ, const ccGridSize& gridSize, float duration);
    bool initWithRange(int range, bool shakeZ, const ccGridSize& gridSize, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    int m_nRandrange = 0;
    bool m_bShakeZ = false;
};

// Moves the inner vertices in waves; the border stays put.
class CCLiquid : public CCAmplitudeAction<CCGrid3DAction> {
public:
    static CCLiquid* actionWithWaves(int wav, float amp, const ccGridSize& gridSize, float duration);
    bool initWithWaves(int wav, float amp, const ccGridSize& gridSize, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    int m_nWaves = 0;
};

// Waves across (vertical: x moves with y) and along (horizontal: y moves with x) the picture.
class CCWaves : public CCAmplitudeAction<CCGrid3DAction> {
public:
    static CCWaves* actionWithWaves(int wav, float amp, bool h, bool v, const ccGridSize& gridSize, float duration);
    bool initWithWaves(int wav, float amp, bool h, bool v, const ccGridSize& gridSize, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    int m_nWaves = 0;
    bool m_bVertical = false;
    bool m_bHorizontal = false;
};

// Twists the picture about a point, more the further a vertex lies from the grid's middle.
class CCTwirl : public CCAmplitudeAction<CCGrid3DAction> {
public:
    static CCTwirl* actionWithPosition(const CCPoint& pos, int t, float amp, const ccGridSize& gridSize,
                                       float duration);
    bool initWithPosition(const CCPoint& pos, int t, float amp, const ccGridSize& gridSize, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

    const CCPoint& getPosition() const { return m_position; }
    void setPosition(const CCPoint& position);

protected:
    CCPoint m_position;
    int m_nTwirls = 0;
    CCPoint m_positionInPixels;
};

// Curls the page around a cone from the bottom right; at the end it has turned away.
class CCPageTurn3D : public CCGrid3DAction {
public:
    static CCPageTurn3D* actionWithSize(const ccGridSize& gridSize, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
};

}  // namespace core2d
