// The batch that consecutive armatures of one parent share while the parent's visit walks them
// (see CCSiblingBatch): each armature's quads, moved into the parent's space, join those of the
// armatures before it, and are drawn with one call once the texture or the blend function
// changes or the walk draws something else. A crowded battle then costs a few draw calls
// instead of one per armature.
#pragma once

#include <GLES/gl.h>

#include "CCSiblingBatch.h"
#include "CCBlendProtocol.h"
#include "CCRefPtr.h"

namespace core2d {

class CCTextureAtlas;

class CCArmatureBatch : public CCSiblingBatch {
public:
    static CCArmatureBatch* shared();
    static void purgeShared();

    // Takes the atlas's quads moved by matrix (a GL model-view matrix, the armature's own
    // transform), to be drawn with the atlas's texture and blend; what was pending with another
    // texture or blend function is drawn first. False when memory for the quads runs out: the
    // caller then draws them itself.
    bool add(CCTextureAtlas* source, const GLfloat* matrix, ccBlendFunc blend);

protected:
    void flush() override;

private:
    CCArmatureBatch() = default;
    ~CCArmatureBatch() override;

    CCRefPtr<CCTextureAtlas> m_pAtlas;  // holds a texture only while quads are pending
    ccBlendFunc m_tBlend = {0, 0};
};

}  // namespace core2d
