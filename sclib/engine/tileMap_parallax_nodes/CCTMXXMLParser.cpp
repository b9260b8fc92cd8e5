/*
 * Holds the types a TMX map is read into and drives the SAX parse. CCTMXMapInfo resets its
 * collections and counters in initWithTMXFile, then parses the resolved file with itself as
 * delegate. The parse fails when the XML fails or when refuse has recorded a reason. Tileset info
 * maps a GID to its rectangle in the image, and layer info frees its GID array only while
 * m_bOwnTiles is set.
 */
#include "CCTMXXMLParser.h"

#include <cmath>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCTMXObjectGroup.h"

namespace core2d {

// -- CCTMXTilesetInfo --

CCRect CCTMXTilesetInfo::rectForGID(unsigned int gid)
{
    CCRect rect;
    rect.size = m_tTileSize;
    const float margin2 = static_cast<float>(2u * m_uMargin);
    const float spacing = static_cast<float>(m_uSpacing);
    // For example, a 100-pixel-wide image with margin 2, spacing 1 and 32-pixel tiles gives (100 -
    // 4 + 1) / 33 = 2.94, so 2 columns; GID firstGid + 3 is then n = 3, column 1 and row 1, at x =
    // y = 2 + 33 = 35.
    const float perRow = (m_tImageSize.width - margin2 + spacing) / (m_tTileSize.width + spacing);
    // A tile wider than its image (or a zero-sized one) leaves no whole column: count one.
    unsigned int columns = 1;
    // Non-finite ratios (e.g. tile width plus spacing of 0) keep one column, which keeps n %
    // columns from dividing by zero; huge ratios are clamped to the largest unsigned value.
    if (std::isfinite(perRow) && perRow >= 1.0f)
        columns = perRow >= 4294967295.0f ? 4294967295u : static_cast<unsigned int>(perRow);
    const unsigned int n = gid - m_uFirstGid;
    rect.origin.x = static_cast<float>(m_uMargin) + (m_tTileSize.width + spacing) * static_cast<float>(n % columns);
    rect.origin.y = static_cast<float>(m_uMargin) + (m_tTileSize.height + spacing) * static_cast<float>(n / columns);
    return rect;
}

std::string ccTMXShippedImagePath(const std::string& directory, const std::string& sourceImage)
{
    const std::string::size_type separator = sourceImage.find_last_of("/\\");
    std::string name = separator == std::string::npos ? sourceImage : sourceImage.substr(separator + 1);
    if (!name.empty())
        name.pop_back();
    return directory + name;
}

// -- CCTMXLayerInfo --

CCTMXLayerInfo::CCTMXLayerInfo()
    : m_pProperties(CCRefPtr<CCStringToStringDictionary>::adopt(new CCStringToStringDictionary())),
      m_pAnimationInfos(new CCMutableArray<CCTMXAnimationInfo*>())
{
}

CCTMXLayerInfo::~CCTMXLayerInfo()
{
    m_pAnimationInfos->release();  // the constructor's new; see the header
    // The GID array is freed only while this info still owns it; the pointer is cleared either
    // way.
    if (m_bOwnTiles)
        delete[] m_pTiles;
    m_pTiles = nullptr;
}

void CCTMXLayerInfo::setProperties(CCStringToStringDictionary* properties)
{
    m_pProperties = properties;
}

// -- CCTMXMapInfo --

CCTMXMapInfo::CCTMXMapInfo()
    : m_nOrientation(CCTMXOrientationOrtho),
      m_nParentElement(TMXPropertyNone),
      m_uParentGID(0),
      m_nLayerAttribs(TMXLayerAttribNone),
      m_bStoringCharacters(false)
{
}

CCTMXMapInfo::~CCTMXMapInfo() = default;

CCTMXMapInfo* CCTMXMapInfo::formatWithTMXFile(const char* tmxFile)
{
    CCTMXMapInfo* info = new CCTMXMapInfo();
    if (!info->initWithTMXFile(tmxFile)) {
        info->release();  // the factory's own reference: the object never leaves it
        return nullptr;
    }
    info->autorelease();
    return info;
}

bool CCTMXMapInfo::initWithTMXFile(const char* tmxFile)
{
    // The collections are made new and the parse state is reset, so a second call does not add to
    // the first call's results.
    m_pTilesets = decltype(m_pTilesets)::adopt(new CCMutableArray<CCTMXTilesetInfo*>());
    m_pLayers = decltype(m_pLayers)::adopt(new CCMutableArray<CCTMXLayerInfo*>());
    m_pObjectGroups = decltype(m_pObjectGroups)::adopt(new CCMutableArray<CCTMXObjectGroup*>());
    const char* resolved = tmxFile ? CCFileUtils::fullPathFromRelativePath(tmxFile) : nullptr;
    m_sTMXFileName = resolved ? resolved : "";
    m_pProperties = decltype(m_pProperties)::adopt(new CCStringToStringDictionary());
    m_pTileProperties = decltype(m_pTileProperties)::adopt(new CCMutableDictionary<int, CCStringToStringDictionary*>());
    m_sCurrentString.clear();
    m_bStoringCharacters = false;
    m_nLayerAttribs = TMXLayerAttribNone;
    m_nParentElement = TMXPropertyNone;
    m_sRefusal.clear();
    m_nExternalDepth = 0;
    m_uMapCells = 0;
    // An unresolved path fails before any parse; fillEmptyLayers runs only after a parse that
    // succeeded and was not refused.
    if (m_sTMXFileName.empty())
        return false;
    return parseXMLFile(m_sTMXFileName.c_str()) && fillEmptyLayers();
}

bool CCTMXMapInfo::parseXMLFile(const char* xmlFilename)
{
    CCSAXParser parser;
    if (!parser.init("UTF-8"))
        return false;
    parser.setDelegator(this);
    // Each file has its own element nesting; an external tileset is read in the middle of
    // the map's tileset element.
    std::vector<OpenElement> outer;
    outer.swap(m_elements);
    // m_elements starts empty for this file, and the outer nesting is put back whether or not the
    // parse succeeds.
    bool parsed = parser.parse(xmlFilename);
    m_elements.swap(outer);
    // A refusal makes the parse fail even when the XML itself was well formed.
    return parsed && !isContentRefused();
}

void CCTMXMapInfo::setLayers(CCMutableArray<CCTMXLayerInfo*>* layers)
{
    m_pLayers = layers;
}

void CCTMXMapInfo::setTilesets(CCMutableArray<CCTMXTilesetInfo*>* tilesets)
{
    m_pTilesets = tilesets;
}

void CCTMXMapInfo::setObjectGroups(CCMutableArray<CCTMXObjectGroup*>* groups)
{
    m_pObjectGroups = groups;
}

void CCTMXMapInfo::setProperties(CCStringToStringDictionary* properties)
{
    m_pProperties = properties;
}

void CCTMXMapInfo::setTileProperties(CCMutableDictionary<int, CCStringToStringDictionary*>* tileProperties)
{
    m_pTileProperties = tileProperties;
}

void CCTMXMapInfo::refuse(const std::string& reason)
{
    // Only the first reason is kept and logged; later calls change nothing until initWithTMXFile
    // clears it.
    if (!m_sRefusal.empty())
        return;
    m_sRefusal = reason;
    CCLog("tmx map %s refused: %s", m_sTMXFileName.c_str(), reason.c_str());
}

}  // namespace core2d
