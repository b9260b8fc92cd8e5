// Texture parts: one image of a sprite sheet with its size, its anchor and the polygon outlines
// used for collisions.
#pragma once

#include <string>

#include "CCArray.h"
#include "CCGeometry.h"
#include "CCObject.h"

namespace core2d {

// A point held as an engine object so that outlines can keep it in a CCArray.
class CCContourVertex2 : public CCObject {
public:
    CCContourVertex2(float xx, float yy) : x(xx), y(yy) {}

    float x;
    float y;
};

// One polygon outline.
class CCContourData : public CCObject {
public:
    CCContourData() = default;
    ~CCContourData() override = default;

    virtual bool init();
    // Appends a vertex at the point.
    virtual void addVertex(CCPoint* vertex);

    // CCContourVertex2 objects in reading order.
    CCArray vertices;
};

class CCTextureData : public CCObject {
public:
    CCTextureData() = default;
    ~CCTextureData() override = default;

    virtual bool init();
    // Appends (retains).
    void addContourData(CCContourData* contourData);

    float height = 0;
    float width = 0;
    // The anchor as fractions of the size.
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    std::string name;
    // CCContourData objects.
    CCArray contours;
};

}  // namespace core2d
