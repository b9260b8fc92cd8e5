#include "ccXMLSafety.h"

#include <libxml/parserInternals.h>

#include <cstring>

namespace core2d {

namespace {

// libxml2 must set up its globals once before threads parse at the same time.
void initOnce()
{
    static const bool ready = (xmlInitParser(), true);
    (void)ready;
}

}  // namespace

int ccXMLSafeParseOptions()
{
    return XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
}

xmlDocPtr ccXMLReadMemory(const char* data, int size)
{
    if (!data || size <= 0)
        return nullptr;
    initOnce();
    return xmlReadMemory(data, size, nullptr, nullptr, ccXMLSafeParseOptions());
}

xmlDocPtr ccXMLReadFile(const char* path)
{
    if (!path)
        return nullptr;
    initOnce();
    return xmlReadFile(path, nullptr, ccXMLSafeParseOptions());
}

bool ccXMLParseSAX(const xmlSAXHandler& handler, void* userData, const char* data, int size)
{
    if (!data || size <= 0)
        return false;
    initOnce();
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(data, size);
    if (!ctxt)
        return false;
    // The context comes with a default handler of its own; put the caller's in its place.
    xmlSAXHandlerPtr own = static_cast<xmlSAXHandlerPtr>(xmlMalloc(sizeof(xmlSAXHandler)));
    if (!own) {
        xmlFreeParserCtxt(ctxt);
        return false;
    }
    std::memcpy(own, &handler, sizeof(xmlSAXHandler));
    xmlFree(ctxt->sax);
    ctxt->sax = own;
    ctxt->userData = userData;
    xmlCtxtUseOptions(ctxt, ccXMLSafeParseOptions());
    int rc = xmlParseDocument(ctxt);
    bool ok = rc == 0 && ctxt->wellFormed;
    if (ctxt->myDoc) {
        xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return ok;
}

}  // namespace core2d
