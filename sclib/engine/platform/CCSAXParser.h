// An event parser over libxml2: reads a whole file (archive paths included) and reports the
// start and end of each element and its character data to one delegator.
#pragma once

namespace core2d {

class CCSAXDelegator {
public:
    virtual ~CCSAXDelegator() = default;
    // atts alternates attribute names and values and ends with a null pointer (or is null).
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    // s is not terminated: it is len bytes long.
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

class CCSAXParser {
public:
    CCSAXParser() : m_pDelegator(nullptr) {}
    ~CCSAXParser() = default;

    // Always true: the document says its own encoding.
    bool init(const char* pszEncoding);
    // True when the whole file was read and parsed as well-formed XML.
    bool parse(const char* pszFile);
    // Not owned.
    void setDelegator(CCSAXDelegator* pDelegator) { m_pDelegator = pDelegator; }

    // libxml2 callbacks; ctx is the parser.
    static void startElement(void* ctx, const unsigned char* name, const unsigned char** atts);
    static void endElement(void* ctx, const unsigned char* name);
    static void textHandler(void* ctx, const unsigned char* name, int len);

private:
    CCSAXDelegator* m_pDelegator;
};

}  // namespace core2d
