/*
 * Reads a bitmap font description line by line and sends each line, by its leading keyword, to a
 * parser that fills the line height, padding, image path, glyph definitions or kerning pairs.
 * create keeps the object only when parseConfigFile returns a character set, and the configuration
 * then owns that set. After a full parse, codes below 256 get direct pointers into the glyph
 * dictionary for quick lookup. Numbers pass through clamping helpers so that any digits fit the
 * field they land in. FNTConfigLoadFile shares parsed files through a cache made on first use,
 * which FNTConfigRemoveCache empties when memory runs short.
 */
#include "CCBMFontConfiguration.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCMutableDictionary.h"
#include "CCPurgeHooks.h"
#include "CCString.h"
#include "CCTexture2D.h"

namespace core2d {

namespace {

// Made by the first FNTConfigLoadFile and dropped by FNTConfigRemoveCache; null in between.
typedef CCMutableDictionary<std::string, CCBMFontConfiguration*> ConfigurationCache;
ConfigurationCache* s_configurations = nullptr;

// The text from `at` up to the next blank or the end of the line.
std::string upToBlank(const std::string& line, std::string::size_type at)
{
    std::string::size_type blank = line.find(' ', at);
    // With "id=65 x=3" and at 3, the blank is at 5, so the result is "65"; with no blank the text
    // runs to the end of the line.
    return line.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
}

// The value of the first `key` in the line. Absent keys read as the empty text, which every
// conversion below takes as 0.
std::string valueAfter(const std::string& line, const char* key)
{
    std::string::size_type at = line.find(key);
    // valueAfter("char id=65 x=3", "id=") finds the key at 5, starts at 8 and returns "65".
    return at == std::string::npos ? std::string() : upToBlank(line, at + std::char_traits<char>::length(key));
}

// Leading integer of the text (0 when there is none), held inside the range of T: files may
// hold any digits, and the fields they land in are 16 or 32 bits wide.
template <class T>
T integerValue(const std::string& text)
{
    const int64_t value = std::strtoll(text.c_str(), nullptr, 10);
    // Examples: "70000" as int16_t gives 32767, "-5" as uint32_t gives 0, and "abc" gives 0.
    return static_cast<T>(std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Glyph rectangles beyond any texture's reach are nonsense; keeping them finite keeps the
// geometry built from them finite.
float coordinateValue(const std::string& text)
{
    const float value = std::strtof(text.c_str(), nullptr);
    // NaN becomes 0; "inf" or "2e9" becomes 1e6.
    return std::isnan(value) ? 0.0f : std::clamp(value, -1.0e6f, 1.0e6f);
}

bool startsWith(const std::string& line, const char* prefix)
{
    // A line shorter than the prefix compares unequal, so it never matches.
    return line.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* fntFile)
{
    CCBMFontConfiguration* configuration = new CCBMFontConfiguration();
    // From here on the configuration owns the set, and its destructor deletes it.
    configuration->m_pCharacterSet = configuration->parseConfigFile(fntFile);
    if (!configuration->m_pCharacterSet) {
        configuration->release();  // the factory's own reference: the object never leaves it
        return nullptr;
    }
    configuration->autorelease();
    return configuration;
}

CCBMFontConfiguration::~CCBMFontConfiguration()
{
    purgeFontDefDictionary();
    purgeKerningDictionary();
    m_sAtlasName.clear();
    // For a refused parse the set is null, and deleting it does nothing.
    delete m_pCharacterSet;
}

const _BMFontDef* CCBMFontConfiguration::fontDefForCharacter(uint32_t charID) const
{
    // 'A' (65) is read straight from the table; a code below 256 with no definition finds a null
    // entry.
    if (charID < 256)
        return m_asciiDefs[charID];
    // Codes from 256 up are looked up in the hash map.
    auto it = m_fontDefDictionary.find(charID);
    return it == m_fontDefDictionary.end() ? nullptr : &it->second;
}

int32_t CCBMFontConfiguration::kerningAmountForKey(uint32_t key) const
{
    auto it = m_kerningDictionary.find(key);
    // A pair with no entry means no adjustment.
    return it == m_kerningDictionary.end() ? 0 : it->second;
}

const std::set<uint32_t>& CCBMFontConfiguration::getCharacterSet() const
{
    static const std::set<uint32_t> s_empty;
    // A configuration without a set answers with one shared empty set.
    return m_pCharacterSet ? *m_pCharacterSet : s_empty;
}

std::set<uint32_t>* CCBMFontConfiguration::parseConfigFile(const char* fntFile)
{
    if (!fntFile)
        return nullptr;
    CCString* contents = CCFileUtils::stringWithContentsOfFile(CCFileUtils::fullPathFromRelativePath(fntFile));
    if (!contents) {
        CCLog("CCBMFontConfiguration: cannot read the font file \"%s\"", fntFile);
        return nullptr;
    }

    std::set<uint32_t>* characterSet = new std::set<uint32_t>();
    const std::string text = contents->getCString();
    std::string::size_type start = 0;
    bool usable = true;
    // Testing start <= size lets a last line with no newline be read. With "a\nb" the lines are
    // "a" and then "b", after which start becomes 4 and the loop ends.
    while (usable && start <= text.size()) {
        std::string::size_type end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Text that ends in '\n' yields one more empty line, which matches no keyword.
        start = end == std::string::npos ? text.size() + 1 : end + 1;

        // "chars c" is the glyph count and must be tested before "char".
        if (startsWith(line, "info face")) {
            parseInfoArguments(line);
        } else if (startsWith(line, "common lineHeight")) {
            // A false result ends the loop before the next line is read.
            usable = parseCommonArguments(line);
        } else if (startsWith(line, "page id")) {
            usable = parseImageFileName(line, fntFile);
        } else if (startsWith(line, "chars c")) {
            // the count is not needed
        } else if (startsWith(line, "char")) {
            // Without "id=" the definition lands under code 0.
            _BMFontDef definition;
            parseCharacterDefinition(line, &definition);
            // A code defined twice keeps its later definition.
            m_fontDefDictionary[definition.charID] = definition;
            characterSet->insert(definition.charID);
        } else if (startsWith(line, "kerning first")) {
            parseKerningEntry(line);
        }
    }
    if (!usable) {
        CCLog("CCBMFontConfiguration: \"%s\" describes a font that cannot be drawn", fntFile);
        // Glyphs and kerning read before the refusal stay until the destructor purges them.
        delete characterSet;
        return nullptr;
    }
    // Built only after the whole file, so each pointer lands on a code's final definition.
    for (const auto& entry : m_fontDefDictionary)
        if (entry.first < 256)
            m_asciiDefs[entry.first] = &entry.second;
    return characterSet;
}

void CCBMFontConfiguration::parseInfoArguments(const std::string& line)
{
    // The file gives top, right, bottom, left.
    const std::string value = valueAfter(line, "padding=");
    int32_t sides[4] = {0, 0, 0, 0};
    std::string::size_type at = 0;
    for (int i = 0; i < 4 && at != std::string::npos; ++i) {
        std::string::size_type comma = value.find(',', at);
        // "1,2,3,4" gives top 1, right 2, bottom 3, left 4. "5" sets only top, and the missing
        // parts stay 0.
        sides[i] = integerValue<int32_t>(value.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        at = comma == std::string::npos ? comma : comma + 1;
    }
    m_tPadding.top = sides[0];
    m_tPadding.right = sides[1];
    m_tPadding.bottom = sides[2];
    m_tPadding.left = sides[3];
}

bool CCBMFontConfiguration::parseCommonArguments(const std::string& line)
{
    // A line with no lineHeight gives 0.
    m_nCommonHeight = integerValue<int32_t>(valueAfter(line, "lineHeight="));
    // One image, no larger than a texture may be.
    const int64_t maxSize = CCTexture2D::maxTextureSize();
    const int64_t width = integerValue<int64_t>(valueAfter(line, "scaleW="));
    const int64_t height = integerValue<int64_t>(valueAfter(line, "scaleH="));
    const int64_t pages = integerValue<int64_t>(valueAfter(line, "pages="));
    // Compared in 64 bits. A missing scaleW or scaleH reads 0 and passes.
    if (width > maxSize || height > maxSize) {
        CCLog("CCBMFontConfiguration: a page of %" PRId64 "x%" PRId64 " exceeds the maximum texture size %" PRId64,
              width, height, maxSize);
        return false;
    }
    // A missing "pages=" reads 0 and is refused, as is pages=2.
    if (pages != 1) {
        CCLog("CCBMFontConfiguration: %" PRId64 " pages, only fonts of one page are supported", pages);
        return false;
    }
    return true;
}

bool CCBMFontConfiguration::parseImageFileName(const std::string& line, const char* fntFile)
{
    std::string::size_type equals = line.find('=');
    // The id is read after the first '=' of the line, as "0" in page id=0; text that is not a
    // number also reads 0 and passes.
    const std::string id = equals == std::string::npos ? std::string() : upToBlank(line, equals + 1);
    if (integerValue<int64_t>(id) != 0) {
        CCLog("CCBMFontConfiguration: page %s, only page 0 is supported", id.c_str());
        return false;
    }
    std::string::size_type open = line.find('"');
    std::string::size_type close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos) {
        CCLog("CCBMFontConfiguration: the page line names no image");
        return false;
    }
    // For file="font.png" the text between the quotes is resolved against the description file's
    // own path.
    m_sAtlasName = CCFileUtils::fullPathFromRelativeFile(line.substr(open + 1, close - open - 1).c_str(), fntFile);
    return true;
}

void CCBMFontConfiguration::parseCharacterDefinition(const std::string& line, _BMFontDef* characterDefinition)
{
    // The code is kept within 32 bits unsigned, the rectangle within ±1e6 and the offsets within
    // 16 bits signed.
    characterDefinition->charID = integerValue<uint32_t>(valueAfter(line, "id="));
    characterDefinition->rect.origin.x = coordinateValue(valueAfter(line, "x="));
    characterDefinition->rect.origin.y = coordinateValue(valueAfter(line, "y="));
    characterDefinition->rect.size.width = coordinateValue(valueAfter(line, "width="));
    characterDefinition->rect.size.height = coordinateValue(valueAfter(line, "height="));
    characterDefinition->xOffset = integerValue<int16_t>(valueAfter(line, "xoffset="));
    characterDefinition->yOffset = integerValue<int16_t>(valueAfter(line, "yoffset="));
    characterDefinition->xAdvance = integerValue<int16_t>(valueAfter(line, "xadvance="));
}

void CCBMFontConfiguration::parseKerningEntry(const std::string& line)
{
    // Both codes are read within the signed 32-bit range and then taken as unsigned.
    const uint32_t first = static_cast<uint32_t>(integerValue<int32_t>(valueAfter(line, "first=")));
    const uint32_t second = static_cast<uint32_t>(integerValue<int32_t>(valueAfter(line, "second=")));
    // first=65 and second=86 give the key 65<<16 | 86 = 4259926; a later line for the same pair
    // replaces the amount.
    m_kerningDictionary[kerningKey(first, second)] = integerValue<int32_t>(valueAfter(line, "amount="));
}

void CCBMFontConfiguration::purgeFontDefDictionary()
{
    // The table is cleared before the map, so no entry is left pointing into storage that was
    // freed.
    std::fill(std::begin(m_asciiDefs), std::end(m_asciiDefs), nullptr);
    m_fontDefDictionary.clear();
}

void CCBMFontConfiguration::purgeKerningDictionary()
{
    m_kerningDictionary.clear();
}

CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile)
{
    // A null name is neither cached nor parsed.
    if (!fntFile)
        return nullptr;
    if (!s_configurations) {
        s_configurations = new ConfigurationCache();
        // Configurations are read again on demand: a memory warning drops them all.
        CCPurgeHooks::add(kCCPurgeBitmapFontCache, &FNTConfigRemoveCache, &FNTConfigRemoveCache);
    }
    // The cache is keyed by the name exactly as given, so two spellings of one path are parsed
    // twice.
    CCBMFontConfiguration* configuration = s_configurations->objectForKey(fntFile);
    if (!configuration) {
        configuration = CCBMFontConfiguration::create(fntFile);
        // A failed parse is not cached, so every later call for that name tries again.
        if (configuration)
            s_configurations->setObject(configuration, fntFile);
    }
    return configuration;
}

void FNTConfigRemoveCache()
{
    // With no cache nothing happens. After a clear, the next load makes a new cache and registers
    // the purge hook again.
    if (!s_configurations)
        return;
    s_configurations->removeAllObjects();
    s_configurations->release();  // the cache's own reference, with the shared pointer
    s_configurations = nullptr;
}

}  // namespace core2d
