// The element handlers of the TMX reader: each start, end and text event of the file (and of
// the external tileset files it names) updates the map description.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>

#include "CCFileUtils.h"
#include "CCTMXLayerData.h"
#include "CCTMXObjectGroup.h"
#include "CCTMXXMLParser.h"

namespace core2d {

namespace {

typedef std::map<std::string, std::string> Attributes;

// Name/value pairs, null-terminated; a repeated name keeps its first value.
Attributes readAttributes(const char** atts)
{
    Attributes map;
    for (int i = 0; atts && atts[i] && atts[i + 1]; i += 2)
        map.emplace(atts[i], atts[i + 1]);
    return map;
}

const std::string& attribute(const Attributes& atts, const char* name)
{
    static const std::string empty;
    auto it = atts.find(name);
    return it == atts.end() ? empty : it->second;
}

// The leading number of the text, like atoi, but held inside the int range.
int readInt(const std::string& text)
{
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float readFloat(const std::string& text)
{
    return static_cast<float>(std::atof(text.c_str()));
}

// The integer part of a real, 0 for what is not a number, held where sums cannot overflow.
int64_t integerPart(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double limit = 4611686018427387904.0;  // 2^62
    if (value >= limit)
        return INT64_C(4611686018427387904);
    if (value <= -limit)
        return -INT64_C(4611686018427387904);
    return static_cast<int64_t>(value);
}

// A count of tiles must be a whole, non-negative number.
bool isTileCount(float value)
{
    return std::isfinite(value) && value >= 0 && value == std::floor(value);
}

template <class T>
void storeText(CCMutableDictionary<std::string, T>* dictionary, const std::string& key, const std::string& value)
{
    if (!dictionary)
        return;
    CCString* text = new CCString(value);
    dictionary->setObject(text, key);
    text->release();  // the reference of new: the container it went into holds it now
}

}  // namespace

bool CCTMXMapInfo::placedUnder(std::initializer_list<const char*> parents) const
{
    if (m_elements.empty())
        return false;
    for (const char* parent : parents)
        if (m_elements.back().name == parent)
            return true;
    return false;
}

void CCTMXMapInfo::startElement(void* ctx, const char* name, const char** atts)
{
    (void)ctx;
    const std::string element = name ? name : "";
    // Inside an ignored element, and after the contents were refused, nothing counts.
    if ((!m_elements.empty() && m_elements.back().ignored) || isContentRefused()) {
        m_elements.push_back({element, true});
        return;
    }
    const Attributes a = readAttributes(atts);
    bool ignored = false;

    if (element == "map") {
        ignored = !m_elements.empty() || m_nExternalDepth > 0;
        if (!ignored) {
            const std::string& orientation = attribute(a, "orientation");
            if (orientation == "orthogonal")
                m_nOrientation = CCTMXOrientationOrtho;
            else if (orientation == "isometric")
                m_nOrientation = CCTMXOrientationIso;
            else if (orientation == "hexagonal")
                m_nOrientation = CCTMXOrientationHex;
            m_tMapSize = CCSize(readFloat(attribute(a, "width")), readFloat(attribute(a, "height")));
            // Infinite maps keep their cells in chunks, which this reader does not take.
            if (attribute(a, "infinite") == "1")
                refuse("infinite maps are not supported");
            m_tTileSize = CCSize(readFloat(attribute(a, "tilewidth")), readFloat(attribute(a, "tileheight")));
            if (!isTileCount(m_tMapSize.width) || !isTileCount(m_tMapSize.height) ||
                double(m_tMapSize.width) * double(m_tMapSize.height) > 4294967295.0)
                refuse("map size " + attribute(a, "width") + " x " + attribute(a, "height") + " is not usable");
            m_nParentElement = TMXPropertyMap;
        }
    } else if (element == "tileset") {
        // The root of an external tileset file, or a child of the map.
        ignored = !(m_nExternalDepth > 0 && m_elements.empty()) && !placedUnder({"map"});
        if (!ignored) {
            // The tileset element is pushed after an external file was read: that file has a
            // nesting of its own.
            startTileset(a);
        }
    } else if (element == "tile") {
        ignored = !placedUnder({"tileset"}) || m_pTilesets->count() == 0;
        if (!ignored) {
            m_uParentGID = m_pTilesets->getLastObject()->m_uFirstGid + static_cast<unsigned int>(readInt(attribute(a, "id")));
            CCStringToStringDictionary* properties = new CCStringToStringDictionary();
            m_pTileProperties->setObject(properties, static_cast<int>(m_uParentGID));
            properties->release();  // the reference of new: the container it went into holds it now
            m_nParentElement = TMXPropertyTile;
        }
    } else if (element == "layer") {
        ignored = !placedUnder({"map", "group"});
        if (!ignored) {
            CCTMXLayerInfo* layer = new CCTMXLayerInfo();
            layer->m_sName = attribute(a, "name");
            layer->m_tLayerSize = CCSize(readFloat(attribute(a, "width")), readFloat(attribute(a, "height")));
            layer->m_bVisible = attribute(a, "visible") != "0";
            const std::string& opacity = attribute(a, "opacity");
            layer->m_cOpacity = opacity.empty()
                                    ? 255
                                    : static_cast<unsigned char>(integerPart(double(readFloat(opacity)) * 255.0) & 0xff);
            layer->m_tOffset = CCPoint(readFloat(attribute(a, "x")), readFloat(attribute(a, "y")));
            m_pLayers->addObject(layer);
            layer->release();  // the reference of new: the container it went into holds it now
            const CCSize& size = layer->m_tLayerSize;
            if (!isTileCount(size.width) || !isTileCount(size.height) ||
                double(size.width) * double(size.height) > double(kTMXMaxLayerCells)) {
                refuse("layer \"" + layer->m_sName + "\" of " + attribute(a, "width") + " x " +
                       attribute(a, "height") + " tiles is not usable");
            } else {
                m_uMapCells += uint64_t(size.width) * uint64_t(size.height);
                if (m_uMapCells > kTMXMaxMapCells)
                    refuse("layers of more than " + std::to_string(kTMXMaxMapCells) + " cells in all");
            }
            m_nParentElement = TMXPropertyLayer;
        }
    } else if (element == "objectgroup") {
        ignored = !placedUnder({"map", "group"});
        if (!ignored) {
            CCTMXObjectGroup* group = new CCTMXObjectGroup();
            group->setGroupName(attribute(a, "name"));
            group->setPositionOffset(CCPoint(readFloat(attribute(a, "x")) * m_tTileSize.width,
                                             readFloat(attribute(a, "y")) * m_tTileSize.height));
            m_pObjectGroups->addObject(group);
            group->release();  // the reference of new: the container it went into holds it now
            m_nParentElement = TMXPropertyObjectGroup;
        }
    } else if (element == "image") {
        ignored = !placedUnder({"tileset"}) || m_pTilesets->count() == 0;
        if (!ignored)
            m_pTilesets->getLastObject()->m_sSourceImage =
                CCFileUtils::fullPathFromRelativeFile(attribute(a, "source").c_str(), m_sTMXFileName.c_str());
    } else if (element == "animation") {
        ignored = !placedUnder({"layer"});
        if (!ignored) {
            CCTMXAnimationInfo* info = new CCTMXAnimationInfo();
            info->id = readInt(attribute(a, "id"));
            info->plistId = readInt(attribute(a, "plistId"));
            info->position = CCPoint(static_cast<float>(readInt(attribute(a, "posX"))),
                                     static_cast<float>(readInt(attribute(a, "posY"))));
            m_pLayers->getLastObject()->m_pAnimationInfos->addObject(info);
            info->release();  // the reference of new: the container it went into holds it now
        }
    } else if (element == "data") {
        ignored = !placedUnder({"layer"});
        if (!ignored) {
            const std::string& encoding = attribute(a, "encoding");
            const std::string& compression = attribute(a, "compression");
            if (encoding != "base64")
                refuse("layer data encoding \"" + encoding + "\" is not base64");
            else if (compression != "" && compression != "gzip" && compression != "zlib")
                refuse("layer data compression \"" + compression + "\" is unknown");
            else {
                m_nLayerAttribs |= TMXLayerAttribBase64;
                if (compression == "gzip")
                    m_nLayerAttribs |= TMXLayerAttribGzip;
                else if (compression == "zlib")
                    m_nLayerAttribs |= TMXLayerAttribZlib;
                m_sCurrentString.clear();
                m_bStoringCharacters = true;
            }
        }
    } else if (element == "object") {
        ignored = !placedUnder({"objectgroup"});
        if (!ignored) {
            CCTMXObjectGroup* group = m_pObjectGroups->getLastObject();
            CCStringToStringDictionary* object = new CCStringToStringDictionary();
            storeText(object, "name", attribute(a, "name"));
            storeText(object, "type", attribute(a, "type"));
            const CCPoint& offset = group->getPositionOffset();
            const int64_t x = integerPart(offset.x) + readInt(attribute(a, "x"));
            // Flipped to a bottom-left origin, measured from the map's top edge.
            const int64_t y = integerPart(double(m_tMapSize.height) * double(m_tTileSize.height)) -
                              integerPart(offset.y) - readInt(attribute(a, "y")) - readInt(attribute(a, "height"));
            storeText(object, "x", std::to_string(x));
            storeText(object, "y", std::to_string(y));
            storeText(object, "width", attribute(a, "width"));
            storeText(object, "height", attribute(a, "height"));
            group->getObjects()->addObject(object);
            object->release();  // the reference of new: the container it went into holds it now
            m_nParentElement = TMXPropertyObject;
        }
    } else if (element == "property") {
        const std::string& key = attribute(a, "name");
        const std::string& value = attribute(a, "value");
        switch (m_nParentElement) {
        case TMXPropertyMap:
            storeText(m_pProperties.get(), key, value);
            break;
        case TMXPropertyLayer:
            if (CCTMXLayerInfo* layer = m_pLayers->getLastObject())
                storeText(layer->getProperties(), key, value);
            break;
        case TMXPropertyObjectGroup:
            if (CCTMXObjectGroup* group = m_pObjectGroups->getLastObject())
                storeText(group->getProperties(), key, value);
            break;
        case TMXPropertyObject:
            if (CCTMXObjectGroup* group = m_pObjectGroups->getLastObject())
                storeText(group->getObjects()->getLastObject(), key, value);
            break;
        case TMXPropertyTile:
            storeText(m_pTileProperties->objectForKey(static_cast<int>(m_uParentGID)), key, value);
            break;
        default:
            break;
        }
    }
    m_elements.push_back({element, ignored});
}

void CCTMXMapInfo::startTileset(const std::map<std::string, std::string>& a)
{
    const std::string& source = attribute(a, "source");
    if (!source.empty()) {
        // One level of external files: a tileset file that names itself or another is not
        // followed any further.
        if (m_nExternalDepth > 0)
            return;
        const std::string path = CCFileUtils::fullPathFromRelativeFile(source.c_str(), m_sTMXFileName.c_str());
        // The map numbers its tilesets; an external file may carry no first GID of its own.
        m_bHasExternalFirstGid = a.count("firstgid") != 0;
        m_uExternalFirstGid = static_cast<unsigned int>(readInt(attribute(a, "firstgid")));
        ++m_nExternalDepth;
        const bool read = parseXMLFile(path.c_str());
        --m_nExternalDepth;
        m_bHasExternalFirstGid = false;
        if (!read)
            refuse("external tileset \"" + source + "\" cannot be read");
        return;
    }
    CCTMXTilesetInfo* tileset = new CCTMXTilesetInfo();
    tileset->m_sName = attribute(a, "name");
    tileset->m_uFirstGid = m_nExternalDepth > 0 && m_bHasExternalFirstGid
                               ? m_uExternalFirstGid
                               : static_cast<unsigned int>(readInt(attribute(a, "firstgid")));
    tileset->m_uSpacing = static_cast<unsigned int>(readInt(attribute(a, "spacing")));
    tileset->m_uMargin = static_cast<unsigned int>(readInt(attribute(a, "margin")));
    tileset->m_tTileSize = CCSize(readFloat(attribute(a, "tilewidth")), readFloat(attribute(a, "tileheight")));
    m_pTilesets->addObject(tileset);
    tileset->release();  // the reference of new: the container it went into holds it now
}

void CCTMXMapInfo::endElement(void* ctx, const char* name)
{
    (void)ctx;
    if (m_elements.empty())
        return;
    const bool ignored = m_elements.back().ignored;
    m_elements.pop_back();
    if (ignored || isContentRefused())
        return;
    const std::string element = name ? name : "";
    if (element == "data") {
        endData();
    } else if (element == "layer") {
        // Layers without data get their empty cells once the whole map was read and found
        // within its limits (fillEmptyLayers).
        m_nParentElement = TMXPropertyNone;
    } else if (element == "map" || element == "objectgroup" || element == "object") {
        m_nParentElement = TMXPropertyNone;
    }
}

bool CCTMXMapInfo::fillEmptyLayers()
{
    for (unsigned int i = 0; i < m_pLayers->count(); ++i) {
        CCTMXLayerInfo* layer = m_pLayers->getObjectAtIndex(i);
        if (layer->m_pTiles)
            continue;
        // An empty layer: its users never meet a missing array.
        const size_t cells = size_t(layer->m_tLayerSize.width) * size_t(layer->m_tLayerSize.height);
        layer->m_pTiles = new (std::nothrow) uint32_t[cells == 0 ? 1 : cells]();
        if (!layer->m_pTiles) {
            refuse("layer \"" + layer->m_sName + "\": no memory for its cells");
            return false;
        }
        layer->m_bOwnTiles = true;
    }
    return true;
}

void CCTMXMapInfo::endData()
{
    m_bStoringCharacters = false;
    CCTMXLayerInfo* layer = m_pLayers->getLastObject();
    const uint32_t cells =
        static_cast<uint32_t>(layer->m_tLayerSize.width) * static_cast<uint32_t>(layer->m_tLayerSize.height);
    const bool compressed = (m_nLayerAttribs & (TMXLayerAttribGzip | TMXLayerAttribZlib)) != 0;
    std::string error;
    std::unique_ptr<uint32_t[]> gids = ccTMXDecodeLayerData(m_sCurrentString, compressed, cells, error);
    m_sCurrentString.clear();
    if (!gids) {
        refuse("layer \"" + layer->m_sName + "\": " + error);
        return;
    }
    if (layer->m_bOwnTiles)
        delete[] layer->m_pTiles;
    layer->m_pTiles = gids.release();
    layer->m_bOwnTiles = true;
}

void CCTMXMapInfo::textHandler(void* ctx, const char* s, int len)
{
    (void)ctx;
    if (m_bStoringCharacters && s && len > 0 && !isContentRefused())
        m_sCurrentString.append(s, static_cast<size_t>(len));
}

}  // namespace core2d
