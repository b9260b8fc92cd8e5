#include "CCSAXParser.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "ccXMLSafety.h"

namespace core2d {

namespace {

// Runs one event. No exception may unwind through libxml2: memory running out
// while a document is read refuses that document instead.
template <class Event>
void guarded(Event event)
{
    try {
        event();
    } catch (const std::bad_alloc&) {
        CCLog("XML document refused: out of memory while reading it");
        ccXMLAbortParse();
    }
}

// A qualified name as the document wrote it ("prefix:local" or "local").
std::string qualifiedName(const xmlChar* localname, const xmlChar* prefix)
{
    std::string name = prefix ? std::string(reinterpret_cast<const char*>(prefix)) + ":" : std::string();
    return name + reinterpret_cast<const char*>(localname);
}

// Without entity substitution libxml2 hands every "&" of an attribute value over as "&#38;";
// turn it back so that values read as written.
std::string attributeValue(const xmlChar* begin, const xmlChar* end)
{
    std::string value(reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin));
    std::string::size_type at = 0;
    while ((at = value.find("&#38;", at)) != std::string::npos)
        value.replace(at, 5, 1, '&');
    return value;
}

// libxml2's namespace-aware events, turned into the plain name and the null-terminated
// name/value list that delegators read.
void startElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* /*uri*/,
                    int /*nbNamespaces*/, const xmlChar** /*namespaces*/, int nbAttributes,
                    int /*nbDefaulted*/, const xmlChar** attributes)
{
    guarded([&] {
        std::vector<std::string> texts;
        texts.reserve(static_cast<size_t>(nbAttributes) * 2);
        for (int i = 0; i < nbAttributes; ++i) {
            const xmlChar** a = attributes + i * 5;  // localname, prefix, URI, value, end
            texts.push_back(qualifiedName(a[0], a[1]));
            texts.push_back(attributeValue(a[3], a[4]));
        }
        std::vector<const unsigned char*> atts;
        atts.reserve(texts.size() + 1);
        for (const std::string& t : texts)
            atts.push_back(reinterpret_cast<const unsigned char*>(t.c_str()));
        atts.push_back(nullptr);
        std::string name = qualifiedName(localname, prefix);
        CCSAXParser::startElement(ctx, reinterpret_cast<const unsigned char*>(name.c_str()), atts.data());
    });
}

void endElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* /*uri*/)
{
    guarded([&] {
        std::string name = qualifiedName(localname, prefix);
        CCSAXParser::endElement(ctx, reinterpret_cast<const unsigned char*>(name.c_str()));
    });
}

}  // namespace

bool CCSAXParser::init(const char* /*pszEncoding*/)
{
    return true;
}

bool CCSAXParser::parse(const char* pszFile)
{
    CCFileData data(pszFile, "rt");
    unsigned long size = data.getSize();
    if (!data.getBuffer() || size == 0 || size > INT_MAX)
        return false;

    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof(handler));
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &startElementNs;
    handler.endElementNs = &endElementNs;
    handler.characters = &CCSAXParser::textHandler;
    // libxml2's global state stays set up: other threads may be parsing at the same time.
    return ccXMLParseSAX(handler, this, reinterpret_cast<const char*>(data.getBuffer()), static_cast<int>(size));
}

void CCSAXParser::startElement(void* ctx, const unsigned char* name, const unsigned char** atts)
{
    CCSAXParser* parser = static_cast<CCSAXParser*>(ctx);
    if (parser->m_pDelegator)
        guarded([&] {
            parser->m_pDelegator->startElement(ctx, reinterpret_cast<const char*>(name),
                                               reinterpret_cast<const char**>(atts));
        });
}

void CCSAXParser::endElement(void* ctx, const unsigned char* name)
{
    CCSAXParser* parser = static_cast<CCSAXParser*>(ctx);
    if (parser->m_pDelegator)
        guarded([&] { parser->m_pDelegator->endElement(ctx, reinterpret_cast<const char*>(name)); });
}

void CCSAXParser::textHandler(void* ctx, const unsigned char* name, int len)
{
    CCSAXParser* parser = static_cast<CCSAXParser*>(ctx);
    if (parser->m_pDelegator)
        guarded([&] { parser->m_pDelegator->textHandler(ctx, reinterpret_cast<const char*>(name), len); });
}

}  // namespace core2d
