/*
 * Keeps the shared table of sprite frames by name and a second table mapping alias names to frame
 * names. The shared instance is made on the first request and registers a purge hook that releases
 * it. A sheet is loaded as a dictionary whose "frames" maps names to entries and whose "metadata"
 * may give a "format" from 0 to 3 and a texture file. Each entry becomes a frame through
 * frameFromEntry, which reads a different set of keys per format; rejected entries are logged and
 * skipped, and only format 3 entries bring aliases. Every bulk removal gathers the matching names
 * first and removes them in a second pass, so no removal happens during the walk over the keys.
 */
#include "CCSpriteFrameCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "CCAssert.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCGeometryText.h"
#include "CCMutableArray.h"
#include "CCPurgeHooks.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace core2d {

namespace {

// Null until the first request; the purge sets it back to null, and the next request makes a new
// cache.
CCSpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

typedef CCSpriteFrameCache::Dictionary Dictionary;

Dictionary* dictionaryOf(Dictionary* dictionary, const char* key)
{
    // A key whose value is not a dictionary gives null, the same as a missing key.
    return dictionary ? dynamic_cast<Dictionary*>(dictionary->objectForKey(key)) : nullptr;
}

// Every value of a sheet is read as text; a missing key or a value of another kind is empty.
const char* textOf(Dictionary* dictionary, const char* key)
{
    CCString* text = dictionary ? dynamic_cast<CCString*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getCString() : "";
}

float floatOf(Dictionary* dictionary, const char* key)
{
    // Text that is not a number gives 0; text such as "nan" or "inf" gives a non-finite value,
    // which usableRect rejects.
    return static_cast<float>(std::atof(textOf(dictionary, key)));
}

// Out-of-range numbers are held at the ends of the int range.
int intOf(Dictionary* dictionary, const char* key)
{
    // "3000000000" becomes INT_MAX and "-3000000000" INT_MIN; text that is not a number gives 0,
    // and "63.5" gives 63.
    const long long value = std::strtoll(textOf(dictionary, key), nullptr, 10);
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

}  // namespace

CCSpriteFrameCache::CCSpriteFrameCache()
    : m_pSpriteFrames(decltype(m_pSpriteFrames)::adopt(new CCMutableDictionary<std::string, CCSpriteFrame*>())),
      m_pSpriteFramesAliases(decltype(m_pSpriteFramesAliases)::adopt(new CCMutableDictionary<std::string, CCString*>()))
{
}

CCSpriteFrameCache::~CCSpriteFrameCache() = default;

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache()
{
    if (!s_sharedSpriteFrameCache) {
        s_sharedSpriteFrameCache = new CCSpriteFrameCache();
        // Runs only while no shared instance exists, so the hook is added once per instance.
        CCPurgeHooks::add(kCCPurgeSpriteFrameCache, &purgeSharedSpriteFrameCache);
    }
    return s_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    CC_SAFE_RELEASE_NULL(s_sharedSpriteFrameCache);  // the reference of its own new, with the shared pointer
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist)
{
    // The result may be null; the fallback texture name below checks for that.
    const char* path = CCFileUtils::fullPathFromRelativePath(plist);
    auto dictionary = CCRefPtr<Dictionary>::adopt(CCFileUtils::dictionaryWithContentsOfFileThreadSafe(path));
    std::string texturePath;
    const std::string named = textOf(dictionaryOf(dictionary, "metadata"), "textureFileName");
    if (!named.empty()) {
        // A texture named by the sheet is looked up relative to the sheet file, not the working
        // directory.
        texturePath = CCFileUtils::fullPathFromRelativeFile(named.c_str(), plist);
    } else {
        // "ui/hud.plist" gives "ui/hud.png"; a name with no dot just gets ".png" appended.
        texturePath = path ? path : "";
        const std::string::size_type dot = texturePath.rfind('.');
        if (dot != std::string::npos)
            texturePath.erase(dot);
        texturePath += ".png";
    }
    // If the texture cannot be loaded, the sheet adds no frames at all.
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str(), 0))
        addSpriteFramesWithDictionary(dictionary, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName)
{
    CCAssert(textureFileName, "");
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureFileName, 0))
        addSpriteFramesWithFile(plist, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, CCTexture2D* texture)
{
    // A missing or unreadable file gives a null dictionary, which addSpriteFramesWithDictionary
    // ignores because it has no "frames".
    auto dictionary = CCRefPtr<Dictionary>::adopt(
        CCFileUtils::dictionaryWithContentsOfFileThreadSafe(CCFileUtils::fullPathFromRelativePath(plist)));
    addSpriteFramesWithDictionary(dictionary, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithDictionary(Dictionary* dictionary, CCTexture2D* texture)
{
    Dictionary* metadata = dictionaryOf(dictionary, "metadata");
    Dictionary* frames = dictionaryOf(dictionary, "frames");
    if (!frames)
        return;
    // A sheet with no metadata, or a format that is not a number, is read as format 0.
    const int format = metadata ? intOf(metadata, "format") : 0;
    if (format < 0 || format > 3) {
        CCLog("sprite sheet of unknown format %d: no frames added", format);
        return;
    }
    for (const std::string& name : frames->allKeys()) {
        Dictionary* entry = dictionaryOf(frames, name.c_str());
        // The first frame added under a name wins; a later sheet's entry of the same name is
        // skipped, and with it that entry's aliases.
        if (!entry || m_pSpriteFrames->objectForKey(name))
            continue;
        // frameFromEntry hands over the frame it made, and adopt takes that reference.
        auto frame = CCRefPtr<CCSpriteFrame>::adopt(frameFromEntry(entry, format, texture));
        if (!frame) {
            CCLog("sprite sheet frame '%s' has a negative or non-numeric size: skipped", name.c_str());
            continue;
        }
        m_pSpriteFrames->setObject(frame, name);
        // Only format 3 entries carry aliases.
        if (format == 3)
            addAliases(entry, name);
    }
}

namespace {

// A frame rectangle a file may give: finite, and neither width nor height below zero (the
// rectangle itself would stop the program on such a size).
bool usableRect(float x, float y, float width, float height)
{
    // A NaN or infinite value fails isfinite; a zero width or height is allowed.
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height) && width >= 0 &&
           height >= 0;
}

}  // namespace

CCSpriteFrame* CCSpriteFrameCache::frameFromEntry(Dictionary* entry, int format, CCTexture2D* texture)
{
    // Format 0 checks the four fields it will use; formats 1 and 2 are not checked here.
    if (format == 0 && !usableRect(floatOf(entry, "x"), floatOf(entry, "y"), floatOf(entry, "width"),
                                   floatOf(entry, "height")))
        return nullptr;
    if (format == 3) {
        const CCSize spriteSize = CCSizeFromString(textOf(entry, "spriteSize"));
        const CCRect textureRect = CCRectFromString(textOf(entry, "textureRect"));
        // Format 3 checks the origin of "textureRect" together with the size of "spriteSize", the
        // same mix it builds the frame from below.
        if (!usableRect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height))
            return nullptr;
    }
    CCSpriteFrame* frame = new CCSpriteFrame();
    if (format == 0) {
        // Format 0 values go straight to the pixel init, so the content scale factor is not
        // applied to them.
        const CCRect rect(floatOf(entry, "x"), floatOf(entry, "y"), floatOf(entry, "width"), floatOf(entry, "height"));
        const CCPoint offset(floatOf(entry, "offsetX"), floatOf(entry, "offsetY"));
        // Taken as whole numbers and made positive: "-64" gives 64 and "63.5" gives 63.
        const CCSize original(std::fabs(static_cast<float>(intOf(entry, "originalWidth"))),
                              std::fabs(static_cast<float>(intOf(entry, "originalHeight"))));
        frame->initWithTexture(texture, rect, false, offset, original);
    } else if (format == 1 || format == 2) {
        // A format 1 frame is never rotated; a format 2 frame is rotated when "rotated" parses as
        // a nonzero integer.
        const bool rotated = format == 2 && intOf(entry, "rotated") != 0;
        frame->initWithTexture(texture, CCRectFromString(textOf(entry, "frame")), rotated,
                               CCPointFromString(textOf(entry, "offset")),
                               CCSizeFromString(textOf(entry, "sourceSize")));
    } else {
        const CCSize spriteSize = CCSizeFromString(textOf(entry, "spriteSize"));
        const CCRect textureRect = CCRectFromString(textOf(entry, "textureRect"));
        // The size comes from "spriteSize"; the size part of "textureRect" is ignored.
        const CCRect rect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height);
        frame->initWithTexture(texture, rect, intOf(entry, "textureRotated") != 0,
                               CCPointFromString(textOf(entry, "spriteOffset")),
                               CCSizeFromString(textOf(entry, "spriteSourceSize")));
    }
    return frame;
}

void CCSpriteFrameCache::addAliases(Dictionary* entry, const std::string& frameName)
{
    // The aliases must be an array; an entry without one, or with an empty one, adds nothing.
    auto* aliases = entry ? dynamic_cast<CCMutableArray<CCObject*>*>(entry->objectForKey("aliases")) : nullptr;
    if (!aliases || !aliases->count())
        return;
    // One string holding the frame name is shared by all of this frame's aliases; items that are
    // not strings are skipped.
    auto name = CCRefPtr<CCString>::adopt(new CCString(frameName));
    for (unsigned int i = 0; i < aliases->count(); ++i)
        if (CCString* alias = dynamic_cast<CCString*>(aliases->getObjectAtIndex(i)))
            m_pSpriteFramesAliases->setObject(name, alias->getCString());
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* name)
{
    // A null frame or a null name is ignored.
    if (frame && name)
        m_pSpriteFrames->setObject(frame, name);
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name)
{
    if (!name)
        return nullptr;
    // A real frame name is tried first, so an alias only counts when no frame has that name.
    if (CCSpriteFrame* frame = m_pSpriteFrames->objectForKey(name))
        return frame;
    CCString* alias = m_pSpriteFramesAliases->objectForKey(name);
    // An alias whose frame has been removed gives null.
    return alias ? m_pSpriteFrames->objectForKey(alias->getCString()) : nullptr;
}

void CCSpriteFrameCache::removeSpriteFrames()
{
    m_pSpriteFrames->removeAllObjects();
    m_pSpriteFramesAliases->removeAllObjects();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames()
{
    std::vector<std::string> unused;
    for (const std::string& name : m_pSpriteFrames->allKeys())
        if (m_pSpriteFrames->objectForKey(name)->retainCount() == 1)
            unused.push_back(name);
    for (const std::string& name : unused)
        m_pSpriteFrames->removeObjectForKey(name);
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* name)
{
    if (!name)
        return;
    // The alias table is looked up first: a name that is both an alias and a frame's own name
    // removes the aliased frame, and the frame of that name stays.
    if (CCString* alias = m_pSpriteFramesAliases->objectForKey(name)) {
        m_pSpriteFrames->removeObjectForKey(alias->getCString());
        m_pSpriteFramesAliases->removeObjectForKey(name);
    } else {
        // Removing a frame by its own name leaves its aliases in place; looking them up then gives
        // null.
        m_pSpriteFrames->removeObjectForKey(name);
    }
}

void CCSpriteFrameCache::removeSpriteFramesFromFile(const char* plist)
{
    auto dictionary = CCRefPtr<Dictionary>::adopt(
        CCFileUtils::dictionaryWithContentsOfFileThreadSafe(CCFileUtils::fullPathFromRelativePath(plist)));
    removeSpriteFramesFromDictionary(dictionary);
}

void CCSpriteFrameCache::removeSpriteFramesFromDictionary(Dictionary* dictionary)
{
    Dictionary* frames = dictionaryOf(dictionary, "frames");
    if (!frames)
        return;
    // Frames are matched by name only, so a frame of the same name that came from another sheet is
    // removed too, and aliases stay in the alias table.
    std::vector<std::string> held;
    for (const std::string& name : frames->allKeys())
        if (m_pSpriteFrames->objectForKey(name))
            held.push_back(name);
    for (const std::string& name : held)
        m_pSpriteFrames->removeObjectForKey(name);
}

void CCSpriteFrameCache::removeSpriteFramesFromTexture(CCTexture2D* texture)
{
    std::vector<std::string> held;
    for (const std::string& name : m_pSpriteFrames->allKeys())
        if (m_pSpriteFrames->objectForKey(name)->getTexture() == texture)
            held.push_back(name);
    for (const std::string& name : held)
        m_pSpriteFrames->removeObjectForKey(name);
}

}  // namespace core2d
