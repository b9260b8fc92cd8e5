// One place for how the engine hands XML from resource files and downloads to libxml2:
// no network, no entity substitution, no external DTD, libxml2's size and depth limits left
// on, and any document that declares an entity or refers to one (beyond the five predefined)
// refused, so that an entity bomb fails fast, no value read later can grow past the document,
// and an external entity never pulls a local file in. Every XML reader of the engine goes
// through these.
#pragma once

#include <libxml/parser.h>

namespace core2d {

// The libxml2 options for untrusted XML: XML_PARSE_NONET plus quiet errors (callers report
// failures themselves). Never XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE.
int ccXMLSafeParseOptions();

// A document tree from memory or a file, or null when the text is not well-formed.
// The caller frees it with xmlFreeDoc.
xmlDocPtr ccXMLReadMemory(const char* data, int size);
xmlDocPtr ccXMLReadFile(const char* path);

// Runs a SAX parse of data with the safe options; handler events get userData as their
// context. True when the whole document was well-formed.
bool ccXMLParseSAX(const xmlSAXHandler& handler, void* userData, const char* data, int size);

// Ends the parse running on this thread and makes it fail. For handlers that meet what they
// cannot go on with, such as an allocation failure (no exception may cross libxml2).
void ccXMLAbortParse();

}  // namespace core2d
