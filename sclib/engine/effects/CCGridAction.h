// Grid actions distort the picture of a node by moving the vertices of the node's grid once a
// frame. The bases install the grid when they start (or take over a grid left for reuse); the
// amplitude wrappers vary the strength of another effect over time; CCStopGrid switches a grid
// off and CCReuseGrid lets the next effects continue from the mesh as it was left.
#pragma once

#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCGrid.h"
#include "ccTypes.h"

namespace core2d {

// A random whole offset in -range .. range - 1 from the engine's random source, as
// rand() % (2 range) - range gives it; range 0 gives none.
int ccGridJitter(int range);

// Marks the effects whose strength the amplitude wrappers may scale: they keep their rate in
// the interval action's amplitude rate.
class CCAmplitudeRated {
public:
    virtual ~CCAmplitudeRated() = default;
};

class CCGridAction : public CCActionInterval {
public:
    // Null when the size is one no grid of the action's kind can have (no cells, or more than
    // its 16-bit indices reach).
    static CCGridAction* actionWithSize(const ccGridSize& gridSize, float duration);
    virtual bool initWithSize(const ccGridSize& gridSize, float duration);
    // A new inactive grid of the action's kind and size; the plain grid action has none.
    virtual CCGridBase* getGrid();

    // Keeps the tag, the grid size and the duration.
    CCObject* copyWithZone(CCZone* pZone) override;
    // Takes over the node's grid when it is left for reuse and matches this action (active, of
    // this kind and size); otherwise installs and activates a fresh grid.
    void startWithTarget(CCNode* pTarget) override;
    // A copy run backwards, so that the action and its reverse can run at the same time.
    CCFiniteTimeAction* reverse() override;

    const ccGridSize& getGridSize() const { return m_sGridSize; }

protected:
    virtual bool acceptsGridSize(const ccGridSize& gridSize) const;
    // Whether the grid is one this action's updates can draw on.
    virtual bool drawsOn(CCGridBase* pGrid) const;
    // The target's grid when the action can draw on it, else null.
    CCGridBase* targetGrid() const;

    ccGridSize m_sGridSize = {0, 0};
};

// Effects on one continuous mesh.
class CCGrid3DAction : public CCGridAction {
public:
    CCGridBase* getGrid() override;

    // On the target's grid; nothing while it has none this action can draw on.
    ccVertex3F vertex(const ccGridSize& pos);
    ccVertex3F originalVertex(const ccGridSize& pos);
    void setVertex(const ccGridSize& pos, const ccVertex3F& vertex);

protected:
    bool acceptsGridSize(const ccGridSize& gridSize) const override;
    bool drawsOn(CCGridBase* pGrid) const override;
    CCGrid3D* mesh() const { return static_cast<CCGrid3D*>(targetGrid()); }
};

// Effects on separate tiles.
class CCTiledGrid3DAction : public CCGridAction {
public:
    CCGridBase* getGrid() override;

    ccQuad3 tile(const ccGridSize& pos);
    ccQuad3 originalTile(const ccGridSize& pos);
    void setTile(const ccGridSize& pos, const ccQuad3& coords);

protected:
    bool acceptsGridSize(const ccGridSize& gridSize) const override;
    bool drawsOn(CCGridBase* pGrid) const override;
    CCTiledGrid3D* tiles() const { return static_cast<CCTiledGrid3D*>(targetGrid()); }
};

// An effect with an amplitude, and a rate that scales it (1 at creation), which the amplitude
// wrappers drive through the interval action's amplitude rate.
template <class Base>
class CCAmplitudeAction : public Base, public CCAmplitudeRated {
public:
    float getAmplitude() const { return m_fAmplitude; }
    void setAmplitude(float amplitude) { m_fAmplitude = amplitude; }
    float getAmplitudeRate() override { return m_fAmplitudeRate; }
    void setAmplitudeRate(float rate) override { m_fAmplitudeRate = rate; }

protected:
    // The strength of the effect at this moment.
    float strength() const { return m_fAmplitude * m_fAmplitudeRate; }

    float m_fAmplitude = 0;
    float m_fAmplitudeRate = 1;
};

// Drives an inner effect over the wrapper's own duration, setting the effect's amplitude rate
// from a curve of the time raised to the wrapper's rate before each of its updates. An inner
// action without an amplitude is still driven, its strength left alone.
class CCAmplitudeWrapper : public CCActionInterval {
public:
    ~CCAmplitudeWrapper() override;

    // False for a null action or one that does not run for a duration.
    bool initWithAction(CCAction* pAction, float duration);

    float getRate() const { return m_fRate; }
    void setRate(float rate) { m_fRate = rate; }
    CCActionInterval* getInnerAction() { return m_pOther; }

    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;
    // The same wrapper around the inner action's reverse, rate 1; null when it has none.
    CCFiniteTimeAction* reverse() override;

protected:
    virtual float curve(float time) const = 0;
    // A fresh wrapper of the same kind.
    virtual CCAmplitudeWrapper* makeEmpty() const = 0;
    // Fills a copy: the rate and a copy of the inner action.
    CCObject* copyInto(CCZone* pZone);

    template <class T>
    static T* make(CCAction* pAction, float duration)
    {
        T* wrapper = new T();
        return ccAutoreleasedIf(wrapper, wrapper->initWithAction(pAction, duration));
    }

    float m_fRate = 1;
    CCRefPtr<CCActionInterval> m_pOther;
    bool m_bHasAmplitude = false;
};

// Strength rises to full at half time and falls back to 0.
class CCAccelDeccelAmplitude : public CCAmplitudeWrapper {
public:
    static CCAccelDeccelAmplitude* actionWithAction(CCAction* pAction, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;

protected:
    float curve(float time) const override;
    CCAmplitudeWrapper* makeEmpty() const override { return new CCAccelDeccelAmplitude(); }
};

class CCAccelAmplitude : public CCAmplitudeWrapper {
public:
    static CCAccelAmplitude* actionWithAction(CCAction* pAction, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;

protected:
    float curve(float time) const override;
    CCAmplitudeWrapper* makeEmpty() const override { return new CCAccelAmplitude(); }
};

class CCDeccelAmplitude : public CCAmplitudeWrapper {
public:
    static CCDeccelAmplitude* actionWithAction(CCAction* pAction, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;

protected:
    float curve(float time) const override;
    CCAmplitudeWrapper* makeEmpty() const override { return new CCDeccelAmplitude(); }
};

// Switches the node's active grid off; a node without one is left alone.
class CCStopGrid : public CCActionInstant {
public:
    static CCStopGrid* action();
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
};

// Lets the next grid actions on the node's active grid start from its current mesh.
class CCReuseGrid : public CCActionInstant {
public:
    static CCReuseGrid* actionWithTimes(int times);
    bool initWithTimes(int times);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;

protected:
    int m_nTimes = 0;
};

}  // namespace core2d
