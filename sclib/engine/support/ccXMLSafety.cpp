#include "ccXMLSafety.h"

#include <libxml/parserInternals.h>

#include <algorithm>
#include <cstring>

namespace core2d {

namespace {

// libxml2 must set up its globals once before threads parse at the same time.
void initOnce()
{
    static const bool ready = (xmlInitParser(), true);
    (void)ready;
}

// Documents that declare entities of their own, or refer to any but the five predefined ones,
// are refused outright. Leaving references unsubstituted is not enough: libxml2 keeps them in
// the tree, and reading a value later (xmlNodeGetContent, xmlGetProp) expands them, so a few
// hundred kilobytes of references to one large entity grow to gigabytes. No file the engine
// reads (property lists, tile maps, the user defaults it writes itself) needs an entity.
struct EntityGuard {
    xmlParserCtxtPtr ctxt = nullptr;
    bool refused = false;
};

thread_local EntityGuard* t_guard = nullptr;

// Also what ends a parse early for any other reason.
void refuseEntities()
{
    if (t_guard && !t_guard->refused) {
        t_guard->refused = true;
        xmlStopParser(t_guard->ctxt);
    }
}

void onEntityDecl(void*, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) { refuseEntities(); }
void onUnparsedEntityDecl(void*, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) { refuseEntities(); }
void onReference(void*, const xmlChar*) { refuseEntities(); }

void guardHandler(xmlSAXHandler& sax)
{
    sax.entityDecl = &onEntityDecl;
    sax.unparsedEntityDecl = &onUnparsedEntityDecl;
    sax.reference = &onReference;
}

// Runs one parse with the guard installed for this thread; the previous guard comes back after,
// so a handler that parses another document from inside a callback keeps its own.
class GuardScope {
public:
    explicit GuardScope(xmlParserCtxtPtr ctxt) : m_previous(t_guard)
    {
        m_guard.ctxt = ctxt;
        t_guard = &m_guard;
    }
    ~GuardScope() { t_guard = m_previous; }
    bool refused() const { return m_guard.refused; }

private:
    EntityGuard m_guard;
    EntityGuard* m_previous;
};

xmlDocPtr readGuarded(const char* data, int size, const char* path)
{
    initOnce();
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        return nullptr;
    guardHandler(*ctxt->sax);
    GuardScope scope(ctxt);
    xmlDocPtr doc = data ? xmlCtxtReadMemory(ctxt, data, size, nullptr, nullptr, ccXMLSafeParseOptions())
                         : xmlCtxtReadFile(ctxt, path, nullptr, ccXMLSafeParseOptions());
    if (doc && (scope.refused() || !ctxt->wellFormed)) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return doc;
}

// Hands a text in memory to libxml2 piece by piece.
struct MemoryReader {
    const char* data;
    int size;
    int at;

    static int read(void* context, char* buffer, int length)
    {
        auto* self = static_cast<MemoryReader*>(context);
        const int n = std::min(length, self->size - self->at);
        std::memcpy(buffer, self->data + self->at, static_cast<size_t>(n));
        self->at += n;
        return n;
    }
};

}  // namespace

void ccXMLAbortParse()
{
    refuseEntities();
}

int ccXMLSafeParseOptions()
{
    return XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
}

xmlDocPtr ccXMLReadMemory(const char* data, int size)
{
    if (!data || size <= 0)
        return nullptr;
    return readGuarded(data, size, nullptr);
}

xmlDocPtr ccXMLReadFile(const char* path)
{
    if (!path)
        return nullptr;
    return readGuarded(nullptr, 0, path);
}

bool ccXMLParseSAX(const xmlSAXHandler& handler, void* userData, const char* data, int size)
{
    if (!data || size <= 0)
        return false;
    initOnce();
    xmlSAXHandler own;
    std::memcpy(&own, &handler, sizeof(xmlSAXHandler));
    guardHandler(own);
    // Read through libxml2's input callbacks, as it reads a file: a context over the whole text
    // in memory copies it and shifts the rest forward as it goes, which made large documents
    // (a tile map's layers) several times slower to read than to parse.
    MemoryReader reader{data, size, 0};
    xmlParserCtxtPtr ctxt =
        xmlCreateIOParserCtxt(&own, userData, &MemoryReader::read, nullptr, &reader, XML_CHAR_ENCODING_NONE);
    if (!ctxt)
        return false;
    xmlCtxtUseOptions(ctxt, ccXMLSafeParseOptions());
    GuardScope scope(ctxt);
    int rc = xmlParseDocument(ctxt);
    bool ok = rc == 0 && ctxt->wellFormed && !scope.refused();
    if (ctxt->myDoc) {
        xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return ok;
}

}  // namespace core2d
