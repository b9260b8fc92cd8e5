// Property lists in Apple's XML form read into engine containers: dictionaries become
// CCMutableDictionary, arrays CCMutableArray, strings and numbers CCString; dates and data
// blocks are dropped. A list that is not well-formed in any way reads as an empty container.
#include "CCFileUtils.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "CCCommon.h"
#include "CCMutableArray.h"
#include "CCString.h"
#include "ccXMLSafety.h"

namespace core2d {

namespace {

typedef CCMutableDictionary<std::string, CCObject*> Dictionary;

enum class Outcome { Value, Dropped, Malformed };

bool named(xmlNodePtr node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

bool isBlank(const xmlChar* text)
{
    for (; text && *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    return true;
}

// Character data and comments between elements carry nothing; anything else there does.
bool isIgnorable(xmlNodePtr node)
{
    if (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE)
        return true;
    return node->type == XML_TEXT_NODE && isBlank(node->content);
}

// The text of a leaf element; false when it holds elements or unexpanded entity references.
bool leafText(xmlNodePtr node, std::string& text)
{
    text.clear();
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            if (child->content)
                text += reinterpret_cast<const char*>(child->content);
        } else if (child->type != XML_COMMENT_NODE && child->type != XML_PI_NODE) {
            return false;
        }
    }
    return true;
}

std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A decimal or "0x" hexadecimal integer of up to 64 bits, printed in decimal.
bool integerText(const std::string& raw, std::string& out)
{
    std::string text = trimmed(raw);
    bool negative = false;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return false;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        int digit;
        char c = text[i];
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        if (value > (UINT64_MAX - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base))
            return false;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    char buf[32];
    if (negative) {
        if (value > static_cast<std::uint64_t>(INT64_MAX) + 1)
            return false;
        std::snprintf(buf, sizeof(buf), "-%llu", static_cast<unsigned long long>(value));
        if (value == 0)
            std::snprintf(buf, sizeof(buf), "0");
    } else {
        std::snprintf(buf, sizeof(buf), "%llu", static_cast<unsigned long long>(value));
    }
    out = buf;
    return true;
}

bool realText(const std::string& raw, std::string& out)
{
    std::string text = trimmed(raw);
    if (text.empty())
        return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0')
        return false;
    char buf[48];
    std::snprintf(buf, sizeof(buf), "%.16g", value);
    out = buf;
    return true;
}

CCObject* convertValue(xmlNodePtr node, Outcome& outcome);

// Fills dict from the key and value elements of node. A repeated key keeps its last value,
// as a dictionary built from the list would.
bool fillDictionary(xmlNodePtr node, Dictionary* dict)
{
    std::map<std::string, CCObject*> pairs;
    bool ok = true;
    xmlNodePtr child = node->children;
    while (ok && child) {
        if (isIgnorable(child)) {
            child = child->next;
            continue;
        }
        std::string key;
        if (!named(child, "key") || !leafText(child, key)) {
            ok = false;
            break;
        }
        xmlNodePtr valueNode = child->next;
        while (valueNode && isIgnorable(valueNode))
            valueNode = valueNode->next;
        if (!valueNode) {
            ok = false;
            break;
        }
        Outcome outcome;
        CCObject* value = convertValue(valueNode, outcome);
        if (outcome == Outcome::Malformed) {
            ok = false;
            break;
        }
        auto it = pairs.find(key);
        if (it != pairs.end()) {
            it->second->release();  // a repeated key: the earlier value's reference from convertValue
            pairs.erase(it);
        }
        if (value)
            pairs[key] = value;
        child = valueNode->next;
    }
    for (auto& kv : pairs) {
        if (ok)
            dict->setObject(kv.second, kv.first);
        kv.second->release();  // convertValue's reference: the dictionary holds the value now
    }
    return ok;
}

bool fillArray(xmlNodePtr node, CCMutableArray<CCObject*>* array)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (isIgnorable(child))
            continue;
        Outcome outcome;
        CCObject* value = convertValue(child, outcome);
        if (outcome == Outcome::Malformed)
            return false;
        if (value) {
            array->addObject(value);
            value->release();  // convertValue's reference: the array holds the value now
        }
    }
    return true;
}

// One value element as an engine object with one reference owned by the caller. Nesting is
// bounded by libxml2's own depth limit, which the safe options leave on.
CCObject* convertValue(xmlNodePtr node, Outcome& outcome)
{
    outcome = Outcome::Value;
    std::string text, number;
    if (named(node, "dict")) {
        Dictionary* dict = new Dictionary();
        if (fillDictionary(node, dict))
            return dict;
        dict->release();  // a malformed dictionary goes with the only reference
    } else if (named(node, "array")) {
        CCMutableArray<CCObject*>* array = new CCMutableArray<CCObject*>();
        if (fillArray(node, array))
            return array;
        array->release();  // a malformed array goes with the only reference
    } else if (named(node, "string")) {
        if (leafText(node, text))
            return new CCString(text);
    } else if (named(node, "integer")) {
        if (leafText(node, text) && integerText(text, number))
            return new CCString(number);
    } else if (named(node, "real")) {
        if (leafText(node, text) && realText(text, number))
            return new CCString(number);
    } else if (named(node, "true") || named(node, "false")) {
        return new CCString(named(node, "true") ? "1" : "0");
    } else if (named(node, "date") || named(node, "data")) {
        outcome = Outcome::Dropped;
        return nullptr;
    }
    outcome = Outcome::Malformed;
    return nullptr;
}

// The one value a plist document holds: the child of its "plist" root, or a bare root.
xmlNodePtr topValue(xmlDocPtr doc)
{
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root || !named(root, "plist"))
        return root;
    xmlNodePtr value = nullptr;
    for (xmlNodePtr child = root->children; child; child = child->next) {
        if (isIgnorable(child))
            continue;
        if (value || child->type != XML_ELEMENT_NODE)
            return nullptr;
        value = child;
    }
    return value;
}

// Parses a list and hands its one value to fill; false when the document is not well-formed
// or its value is not a `kind` element.
template <typename Fill>
bool parseTopValue(const std::unique_ptr<unsigned char[]>& bytes, unsigned long size, const char* kind, Fill fill)
{
    if (!bytes || size == 0 || size > INT_MAX)
        return false;
    xmlDocPtr doc = ccXMLReadMemory(reinterpret_cast<const char*>(bytes.get()), static_cast<int>(size));
    if (!doc)
        return false;
    xmlNodePtr value = topValue(doc);
    bool ok = false;
    try {
        ok = value && named(value, kind) && fill(value);
    } catch (const std::bad_alloc&) {
        // Memory ran out on a huge list: the list reads as empty, as a damaged one does.
        CCLog("property list refused: out of memory while reading it");
    }
    xmlFreeDoc(doc);
    return ok;
}

}  // namespace

CCMutableDictionary<std::string, CCObject*>* CCFileUtils::dictionaryWithContentsOfFileThreadSafe(const char* pFileName)
{
    Dictionary* result = new Dictionary();
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(readFileQuietly(pFileName, "rb", &size));
    if (!parseTopValue(bytes, size, "dict", [result](xmlNodePtr value) { return fillDictionary(value, result); }))
        result->removeAllObjects();
    return result;
}

CCMutableArray<CCObject*>* CCFileUtils::arrayWithContentsOfFile(const char* pFileName)
{
    CCMutableArray<CCObject*>* result = new CCMutableArray<CCObject*>();
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(readFileQuietly(pFileName, "rb", &size));
    if (!parseTopValue(bytes, size, "array", [result](xmlNodePtr value) { return fillArray(value, result); }))
        result->removeAllObjects(true);
    result->autorelease();
    return result;
}

}  // namespace core2d
