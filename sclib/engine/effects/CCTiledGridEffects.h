// Effects on a tiled grid: the picture cut into columns x rows tiles that shake, shatter,
// shuffle, fade out, turn off one by one, wave, jump or split apart. The seeded effects
// (shuffle, turn off) reseed the engine's random source at each start unless their seed is -1.
#pragma once

#include <vector>

#include "CCGridAction.h"

namespace core2d {

class CCShakyTiles3D : public CCTiledGrid3DAction {
public:
    static CCShakyTiles3D* actionWithRange(int nRange, bool bShakeZ, const ccGridSize& gridSize, float duration);
    bool initWithRange(int nRange, bool bShakeZ, const ccGridSize& gridSize, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    // Jitters every tile anew each frame; range 0 keeps them still.
    void update(float time) override;

protected:
    int m_nRandrange = 0;
    bool m_bShakeZ = false;
};

// Jitters the tiles once, at its first update, and leaves them so.
class CCShatteredTiles3D : public CCTiledGrid3DAction {
public:
    static CCShatteredTiles3D* actionWithRange(int nRange, bool bShatterZ, const ccGridSize& gridSize,
                                               float duration);
    bool initWithRange(int nRange, bool bShatterZ, const ccGridSize& gridSize, float duration);
    // A copy shatters again.
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    int m_nRandrange = 0;
    bool m_bOnce = false;
    bool m_bShatterZ = false;
};

// A tile of the shuffle: where it is now and where it goes, in cells.
struct Tile {
    CCPoint position;
    CCPoint startPosition;
    ccGridSize delta;
};

// Slides every tile in a straight line from its own cell to a cell of a shuffled order.
class CCShuffleTiles : public CCTiledGrid3DAction {
public:
    static CCShuffleTiles* actionWithSeed(int s, const ccGridSize& gridSize, float duration);
    bool initWithSeed(int s, const ccGridSize& gridSize, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    // Reseeds (seed -1: not), shuffles the order and works out each tile's way.
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

    // Swaps each element, from the last down, with a random one not after it.
    static void shuffle(int* pArray, unsigned int nLen);
    // (0, 0) for a position outside the grid or before the action has started.
    ccGridSize getDelta(const ccGridSize& pos) const;
    // Positions outside the grid, a null tile or no grid yet: nothing is written.
    void placeTile(const ccGridSize& pos, Tile* t);

protected:
    int m_nSeed = 0;
    unsigned int m_nTilesCount = 0;
    std::vector<int> m_pTilesOrder;
    std::vector<Tile> m_pTiles;
};

// Tiles vanish from the bottom left towards the top right, shrinking to their centres first.
class CCFadeOutTRTiles : public CCTiledGrid3DAction {
public:
    static CCFadeOutTRTiles* actionWithSize(const ccGridSize& gridSize, float time);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

    // 0 turns the tile off, 1 and more leaves it whole, anything between shrinks it.
    virtual float testFunc(const ccGridSize& pos, float time);
    virtual void transformTile(const ccGridSize& pos, float distance);
    void turnOnTile(const ccGridSize& pos);
    void turnOffTile(const ccGridSize& pos);
};

class CCFadeOutBLTiles : public CCFadeOutTRTiles {
public:
    static CCFadeOutBLTiles* actionWithSize(const ccGridSize& gridSize, float time);
    CCObject* copyWithZone(CCZone* pZone) override;
    float testFunc(const ccGridSize& pos, float time) override;
};

// Rows vanish from the bottom up, shrinking vertically.
class CCFadeOutUpTiles : public CCFadeOutTRTiles {
public:
    static CCFadeOutUpTiles* actionWithSize(const ccGridSize& gridSize, float time);
    CCObject* copyWithZone(CCZone* pZone) override;
    float testFunc(const ccGridSize& pos, float time) override;
    void transformTile(const ccGridSize& pos, float distance) override;
};

// Rows vanish from the top down; the bottom row stays.
class CCFadeOutDownTiles : public CCFadeOutUpTiles {
public:
    static CCFadeOutDownTiles* actionWithSize(const ccGridSize& gridSize, float time);
    CCObject* copyWithZone(CCZone* pZone) override;
    float testFunc(const ccGridSize& pos, float time) override;
};

// Turns the tiles off one by one in a shuffled order; seed 0 gives the same order each start.
class CCTurnOffTiles : public CCTiledGrid3DAction {
public:
    static CCTurnOffTiles* actionWithSize(const ccGridSize& size, float d);
    static CCTurnOffTiles* actionWithSeed(int s, const ccGridSize& gridSize, float duration);
    bool initWithSeed(int s, const ccGridSize& gridSize, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

    static void shuffle(int* pArray, unsigned int nLen);
    void turnOnTile(const ccGridSize& pos);
    void turnOffTile(const ccGridSize& pos);

protected:
    int m_nSeed = 0;
    unsigned int m_nTilesCount = 0;
    std::vector<int> m_pTilesOrder;
};

// Tiles rise and fall flat in waves across the picture.
class CCWavesTiles3D : public CCAmplitudeAction<CCTiledGrid3DAction> {
public:
    static CCWavesTiles3D* actionWithWaves(int wav, float amp, const ccGridSize& gridSize, float duration);
    bool initWithWaves(int wav, float amp, const ccGridSize& gridSize, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    int m_nWaves = 0;
};

// Neighbouring tiles jump in opposite phase, like a chessboard.
class CCJumpTiles3D : public CCAmplitudeAction<CCTiledGrid3DAction> {
public:
    static CCJumpTiles3D* actionWithJumps(int j, float amp, const ccGridSize& gridSize, float duration);
    bool initWithJumps(int j, float amp, const ccGridSize& gridSize, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;

protected:
    int m_nJumps = 0;
};

// Even rows leave to the left, odd rows to the right, a full window width each.
class CCSplitRows : public CCTiledGrid3DAction {
public:
    static CCSplitRows* actionWithRows(int nRows, float duration);
    bool initWithRows(int nRows, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    int m_nRows = 0;
    CCSize m_winSize;
};

// Even columns leave downwards, odd columns upwards, a full window height each.
class CCSplitCols : public CCTiledGrid3DAction {
public:
    static CCSplitCols* actionWithCols(int nCols, float duration);
    bool initWithCols(int nCols, float duration);
    CCObject* copyWithZone(CCZone* pZone) override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    int m_nCols = 0;
    CCSize m_winSize;
};

}  // namespace core2d
