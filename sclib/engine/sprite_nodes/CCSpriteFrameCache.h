// The process-wide registry of sprite frames by name, filled from sprite-sheet property
// lists (four layouts of frame entries) and holding name aliases.
#pragma once

#include <string>

#include "CCMutableDictionary.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "CCSpriteFrame.h"
#include "CCString.h"

namespace core2d {

class CCTexture2D;

class CCSpriteFrameCache : public CCObject {
public:
    typedef CCMutableDictionary<std::string, CCObject*> Dictionary;

    CCSpriteFrameCache();
    ~CCSpriteFrameCache() override;

    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    // The texture is named by the sheet's metadata, or else is the sheet's name with ".png".
    void addSpriteFramesWithFile(const char* plist);
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    void addSpriteFramesWithFile(const char* plist, CCTexture2D* texture);
    // Frames already known by name are kept; a sheet of an unknown format adds nothing.
    void addSpriteFramesWithDictionary(Dictionary* dictionary, CCTexture2D* texture);
    // Keeps an existing frame of the same name.
    void addSpriteFrame(CCSpriteFrame* frame, const char* name);

    // The frame of that name or alias; null when there is none.
    CCSpriteFrame* spriteFrameByName(const char* name);

    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    // An alias removes the frame it names and itself.
    void removeSpriteFrameByName(const char* name);
    void removeSpriteFramesFromFile(const char* plist);
    void removeSpriteFramesFromDictionary(Dictionary* dictionary);
    void removeSpriteFramesFromTexture(CCTexture2D* texture);

private:
    // A frame made from one entry of a sheet of the given format, owned by the caller; null
    // when the entry's rectangle is negative or not a number.
    CCSpriteFrame* frameFromEntry(Dictionary* entry, int format, CCTexture2D* texture);
    void addAliases(Dictionary* entry, const std::string& frameName);

    CCRefPtr<CCMutableDictionary<std::string, CCSpriteFrame*>> m_pSpriteFrames;
    CCRefPtr<CCMutableDictionary<std::string, CCString*>> m_pSpriteFramesAliases;
};

}  // namespace core2d
