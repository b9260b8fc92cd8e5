/*
 * Reads the language file and the server-settings file into two key-to-text maps when the
 * singleton is first made, then answers lookups from them. loadFile drives a line reader, skips
 * block comments and hands every other line to readEntry, which keeps only lines shaped like "key"
 * = "value". A lookup with no entry returns the key pointer itself. Returned texts point into the
 * maps, so a later initdata, which clears them, leaves earlier pointers dangling.
 */
#include "LanguageTextParser.h"

#include <string_view>

#include "GlobalFunctionResources.h"
#include "TextFileLines.h"

using VIZeridu::SCString;

LanguageTextParser* LanguageTextParser::_singleton = nullptr;

namespace {

constexpr size_t npos = std::string_view::npos;

// One "key" = "value" line into the entries; lines of any other shape are skipped.
void readEntry(std::string_view line, LanguageTextParser::Entries& into)
{
    // For the line "str1" = "Hello" the key is str1 and the value Hello. There are no escapes: the
    // next quote always closes the key or the value, and text after the value's closing quote is
    // ignored.
    const size_t keyOpen = line.find('"');
    if (keyOpen == npos)
        return;
    // "//" before the first quote makes the whole line a comment; after it, "//" is text.
    const size_t comment = line.find("//");
    if (comment != npos && comment < keyOpen)
        return;
    const size_t keyClose = line.find('"', keyOpen + 1);
    if (keyClose == npos)
        return;
    // The "=" may sit anywhere after the key's closing quote, with any text between them.
    const size_t equals = line.find('=', keyClose + 1);
    if (equals == npos)
        return;
    const size_t valueOpen = line.find('"', equals + 1);
    if (valueOpen == npos)
        return;
    const size_t valueClose = line.find('"', valueOpen + 1);
    if (valueClose == npos)
        return;
    // A later line with the same key replaces the earlier value. An empty key is accepted.
    into.insert_or_assign(std::string(line.substr(keyOpen + 1, keyClose - keyOpen - 1)),
                          std::string(line.substr(valueOpen + 1, valueClose - valueOpen - 1)));
}

}  // namespace

LanguageTextParser* LanguageTextParser::getSingleton()
{
    if (!_singleton)
        _singleton = new LanguageTextParser();
    return _singleton;
}

void LanguageTextParser::purgeSingleton()
{
    CC_SAFE_RELEASE_NULL(_singleton);
}

LanguageTextParser::LanguageTextParser()
{
    initdata();
}

LanguageTextParser::~LanguageTextParser()
{
    // Clears the shared pointer only when this object is the shared one, so deleting some other
    // instance leaves the singleton alone.
    if (_singleton == this)
        _singleton = nullptr;
}

void LanguageTextParser::loadFile(const char* path, Entries& into)
{
    // Emptied before reading, so an unreadable file leaves no entries behind.
    into.clear();
    TextFileLines lines(path);
    std::string_view line;
    bool inBlockComment = false;
    while (lines.next(line)) {
        // A line that opens a block comment, or lies inside one, counts only when it also
        // closes it; it is then read whole, comment text included.
        if (inBlockComment || line.find("/*") != npos) {
            inBlockComment = line.find("*/") == npos;
            if (inBlockComment)
                continue;
        }
        readEntry(line, into);
    }
}

void LanguageTextParser::loadTexts()
{
    // Cleared even when the file does not resolve; every text lookup then answers with its own
    // key.
    m_texts.clear();
    const SCString path = resPath(nullptr, "common/zh-cn.ini");
    if (!path.isEmpty())
        loadFile(path.getData(), m_texts);
}

void LanguageTextParser::loadServerValues()
{
    SCString path = resPath(nullptr, "common/newSrv.ini");
    // The new server file takes precedence; the old name is tried only when the new one does not
    // resolve.
    if (path.isEmpty())
        path = resPath(nullptr, "common/srv.ini");
    if (!path.isEmpty())
        loadFile(path.getData(), m_serverValues);
}

void LanguageTextParser::initdata()
{
    loadTexts();
    loadServerValues();
}

const char* LanguageTextParser::lookUp(const Entries& entries, const char* key)
{
    if (!key)
        return nullptr;
    // The transparent comparator lets the map search by string_view, so no std::string is built
    // per lookup.
    const auto it = entries.find(std::string_view(key));
    return it == entries.end() ? key : it->second.c_str();
}

const char* LanguageTextParser::valueOfKey(const char* key) const
{
    return lookUp(m_texts, key);
}

const char* LanguageTextParser::valueOfKeyForUpdate(const char* key) const
{
    return lookUp(m_serverValues, key);
}

const char* LTParser(const char* key)
{
    return LanguageTextParser::getSingleton()->valueOfKey(key);
}
