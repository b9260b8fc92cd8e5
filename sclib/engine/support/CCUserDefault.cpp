#include "CCUserDefault.h"

#include <libxml/tree.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCFileUtils.h"
#include "CCPurgeHooks.h"
#include "ccXMLSafety.h"

namespace core2d {

CCUserDefault* CCUserDefault::m_spUserDefault = nullptr;
std::string CCUserDefault::m_sFilePath;
bool CCUserDefault::m_sbIsFilePathInitialized = false;

namespace {

const char kFileName[] = "UserDefault.xml";
const xmlChar* const kRoot = BAD_CAST "userDefaultRoot";
const xmlChar* const kEntry = BAD_CAST "entry";          // element of a key that is no XML name
const xmlChar* const kKeyAttr = BAD_CAST "key";          // that key, escaped
const xmlChar* const kEscapedAttr = BAD_CAST "escaped";  // "true" when the value text is escaped

xmlDocPtr s_doc = nullptr;

// Byte length of the UTF-8 sequence at s[i] when it encodes a character XML 1.0 allows in
// text; 0 when it does not (stray or overlong bytes, surrogates, most control codes).
size_t xmlCharLength(const std::string& s, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80)
        return (lead >= 0x20 || lead == 0x09 || lead == 0x0A || lead == 0x0D) ? 1 : 0;
    size_t len;
    uint32_t cp;
    if ((lead & 0xE0) == 0xC0) {
        len = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
        return 0;
    return len;
}

bool isXmlText(const std::string& s)
{
    for (size_t i = 0; i < s.size();) {
        const size_t len = xmlCharLength(s, i);
        if (!len)
            return false;
        i += len;
    }
    return true;
}

// '%' and every byte that is not part of an allowed character become %XX.
std::string escapeText(const std::string& s)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const size_t len = xmlCharLength(s, i);
        if (len && s[i] != '%') {
            out.append(s, i, len);
            i += len;
            continue;
        }
        const auto b = static_cast<uint8_t>(s[i++]);
        out += '%';
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string unescapeText(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A key that can name an element as it is (no colon, which XML would read as a prefix).
bool isElementName(const char* key)
{
    return *key && isXmlText(key) && xmlValidateNCName(BAD_CAST key, 0) == 0;
}

std::string attribute(xmlNodePtr node, const xmlChar* name)
{
    xmlChar* v = xmlGetProp(node, name);
    if (!v)
        return std::string();
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

xmlNodePtr getXMLNodeForKey(const char* pKey)
{
    if (!pKey || !s_doc)
        return nullptr;
    xmlNodePtr root = xmlDocGetRootElement(s_doc);
    if (!root)
        return nullptr;
    const bool named = isElementName(pKey);
    for (xmlNodePtr node = root->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        const bool isEntry = xmlHasProp(node, kKeyAttr) != nullptr;
        if (named && !isEntry && xmlStrcmp(node->name, BAD_CAST pKey) == 0)
            return node;
        if (!named && isEntry && xmlStrcmp(node->name, kEntry) == 0 && unescapeText(attribute(node, kKeyAttr)) == pKey)
            return node;
    }
    return nullptr;
}

void setNodeText(xmlNodePtr node, const std::string& value)
{
    xmlNodeSetContent(node, nullptr);  // drops the old text
    std::string text = value;
    if (isXmlText(value)) {
        xmlUnsetProp(node, kEscapedAttr);
    } else {
        text = escapeText(value);
        xmlSetProp(node, kEscapedAttr, BAD_CAST "true");
    }
    xmlNodeAddContentLen(node, BAD_CAST text.data(), static_cast<int>(text.size()));
}

xmlDocPtr newDocument()
{
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    if (doc)
        xmlDocSetRootElement(doc, xmlNewNode(nullptr, kRoot));
    return doc;
}

// Writes beside the file and renames, so a failed write never leaves half a file.
bool saveDocument(xmlDocPtr doc, const std::string& path)
{
    const std::string temp = path + ".tmp";
    // Unindented and without an encoding declaration, so the root holds nothing but the key
    // elements and the text stays plain ASCII (other characters go out as references).
    if (xmlSaveFormatFileEnc(temp.c_str(), doc, nullptr, 0) < 0) {
        std::remove(temp.c_str());
        return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

std::string formatDouble(double value)
{
    // "%f" of a large value runs to hundreds of digits: size the text to fit.
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(&text[0], text.size() + 1, "%f", value);
    return text;
}

}  // namespace

CCUserDefault::~CCUserDefault()
{
    flush();
    if (s_doc) {
        xmlFreeDoc(s_doc);
        s_doc = nullptr;
    }
    m_spUserDefault = nullptr;
}

CCUserDefault* CCUserDefault::sharedUserDefault()
{
    initXMLFilePath();
    if (!isXMLFileExist() && !createXMLFile())
        return nullptr;
    if (!m_spUserDefault) {
        m_spUserDefault = new CCUserDefault();
        s_doc = ccXMLReadFile(m_sFilePath.c_str());
        if (!s_doc || !xmlDocGetRootElement(s_doc)) {
            // Damaged beyond reading: start over with an empty store.
            if (s_doc)
                xmlFreeDoc(s_doc);
            s_doc = newDocument();
        }
    }
    return m_spUserDefault;
}

void CCUserDefault::purgeSharedUserDefault()
{
    delete m_spUserDefault;
    m_sbIsFilePathInitialized = false;
}

void CCUserDefault::initXMLFilePath()
{
    if (!m_sbIsFilePathInitialized) {
        m_sFilePath = CCFileUtils::getWriteablePath() + kFileName;
        m_sbIsFilePathInitialized = true;
        // The director's end forgets the store and its path (the writable folder may change).
        CCPurgeHooks::add(kCCPurgeUserDefault, &CCUserDefault::purgeSharedUserDefault);
    }
}

const std::string& CCUserDefault::getXMLFilePath()
{
    initXMLFilePath();
    return m_sFilePath;
}

bool CCUserDefault::isXMLFileExist()
{
    std::FILE* file = std::fopen(getXMLFilePath().c_str(), "r");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool CCUserDefault::createXMLFile()
{
    xmlDocPtr doc = newDocument();
    if (!doc)
        return false;
    const bool saved = saveDocument(doc, getXMLFilePath());
    xmlFreeDoc(doc);
    return saved;
}

bool CCUserDefault::getValueForKey(const char* pKey, std::string& value)
{
    xmlNodePtr node = getXMLNodeForKey(pKey);
    if (!node)
        return false;
    // Only the element's own text: the reader refuses entities, and taking the text nodes one
    // by one keeps it so should anything else ever end up under a value.
    value.clear();
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
            value += reinterpret_cast<const char*>(child->content);
    }
    // An element present but empty reads as the default, as a missing one does.
    if (value.empty())
        return false;
    if (attribute(node, kEscapedAttr) == "true")
        value = unescapeText(value);
    return true;
}

void CCUserDefault::setValueForKey(const char* pKey, const std::string& value)
{
    if (!pKey || !s_doc)
        return;
    xmlNodePtr node = getXMLNodeForKey(pKey);
    if (!node) {
        xmlNodePtr root = xmlDocGetRootElement(s_doc);
        if (!root)
            return;
        if (isElementName(pKey)) {
            node = xmlNewNode(nullptr, BAD_CAST pKey);
        } else {
            node = xmlNewNode(nullptr, kEntry);
            xmlSetProp(node, kKeyAttr, BAD_CAST escapeText(pKey).c_str());
        }
        xmlAddChild(root, node);
    }
    setNodeText(node, value);
}

bool CCUserDefault::getBoolForKey(const char* pKey, bool defaultValue)
{
    std::string value;
    return getValueForKey(pKey, value) ? value == "true" : defaultValue;
}

int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue)
{
    std::string value;
    if (!getValueForKey(pKey, value))
        return defaultValue;
    // The leading decimal integer, saturated to int instead of overflowing.
    const long long v = std::strtoll(value.c_str(), nullptr, 10);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

float CCUserDefault::getFloatForKey(const char* pKey, float defaultValue)
{
    return static_cast<float>(getDoubleForKey(pKey, defaultValue));
}

double CCUserDefault::getDoubleForKey(const char* pKey, double defaultValue)
{
    std::string value;
    return getValueForKey(pKey, value) ? std::strtod(value.c_str(), nullptr) : defaultValue;
}

std::string CCUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue)
{
    std::string value;
    return getValueForKey(pKey, value) ? value : defaultValue;
}

void CCUserDefault::setBoolForKey(const char* pKey, bool value) { setValueForKey(pKey, value ? "true" : "false"); }
void CCUserDefault::setIntegerForKey(const char* pKey, int value) { setValueForKey(pKey, std::to_string(value)); }
void CCUserDefault::setFloatForKey(const char* pKey, float value) { setDoubleForKey(pKey, value); }
void CCUserDefault::setDoubleForKey(const char* pKey, double value) { setValueForKey(pKey, formatDouble(value)); }
void CCUserDefault::setStringForKey(const char* pKey, const std::string& value) { setValueForKey(pKey, value); }

void CCUserDefault::removeValueForKey(const char* pKey)
{
    if (xmlNodePtr node = getXMLNodeForKey(pKey)) {
        xmlUnlinkNode(node);
        xmlFreeNode(node);
    }
}

void CCUserDefault::flush()
{
    if (s_doc)
        saveDocument(s_doc, getXMLFilePath());
}

}  // namespace core2d
