// The makers' byte string: a reference-counted value holding any bytes (NULs included), with the
// search, split, trim, number and path helpers that every layer above the engine uses.
#pragma once

#include <map>
#include <string>

#include "CCObject.h"

namespace VIZeridu {

class SCString : public core2d::CCObject {
public:
    SCString() = default;
    SCString(const char* text);
    // Inline, like the destructor: a split makes and a record drops thousands of short pieces.
    SCString(const char* bytes, int n)
        : m_text(bytes && n > 0 ? bytes : "", bytes && n > 0 ? size_t(n) : 0)
    {
    }
    SCString(char ch);
    SCString(int v);
    SCString(unsigned int v);
    SCString(float v);
    SCString(const std::string& text);
    // Inline, and an empty text is not copied at all: records hold dozens of strings, most of
    // them empty, and are copied whole.
    SCString(const SCString& other) : core2d::CCObject()
    {
        if (!other.m_text.empty())
            m_text = other.m_text;
    }
    SCString(SCString&& other) noexcept;
    ~SCString() override = default;

    // Autoreleased creators; each builds its text like the matching constructor.
    static SCString* stringWithNULL();
    static SCString* stringWithString(const char* text);
    // The length is ignored: the text runs to its first NUL.
    static SCString* stringWithStringLength(const char* text, int n);
    static SCString* stringWithSCString(const SCString& s);
    static SCString* stringWithSTDString(const std::string& s);
    static SCString* stringWithInt(int v);
    static SCString* stringWithUnsignedInt(unsigned int v);
    static SCString* stringWithChar(char ch);
    static SCString* stringWithFloat(float v);

    // Access. The data is always followed by a NUL byte.
    const char* getData() const { return m_text.c_str(); }
    char* getDataBuf() { return &m_text[0]; }
    operator const char*() const { return m_text.c_str(); }
    operator std::string() const { return m_text; }
    // atoll of the text, truncated to 32 bits.
    operator int() const;
    const std::string& str() const { return m_text; }
    int length() const { return static_cast<int>(m_text.size()); }
    bool isEmpty() const { return m_text.empty(); }
    // The byte at i as a signed byte; 0 outside the text.
    signed char getChar(int i) const;
    signed char operator[](int i) const { return getChar(i); }
    void setchar(int i, char ch);

    SCString& operator=(const char* text);
    SCString& operator=(const SCString& other)
    {
        if (other.m_text.empty())
            m_text.clear();
        else if (this != &other)
            m_text = other.m_text;
        return *this;
    }
    SCString& operator=(SCString&& other) noexcept;
    void setData(const char* text);
    void deepCopy(const SCString& other, char** unusedData, int* unusedLength);
    void erase() { m_text.clear(); }

    // Appending. append(SCString) stops at the other text's first NUL; += takes it whole.
    SCString& operator+=(char ch);
    SCString& operator+=(const char* text);
    SCString& operator+=(const SCString& other);
    SCString& operator+=(int v);
    SCString& operator+=(unsigned int v);
    void append(const char* text);
    void append(const SCString& other);
    void append(SCString* other);
    void append(int v);
    void append(unsigned int v);
    SCString operator+(const SCString& other) const;
    SCString operator+(const char* text) const;
    SCString operator+(int v) const;

    bool operator==(const SCString& other) const { return m_text == other.m_text; }
    bool operator!=(const SCString& other) const { return m_text != other.m_text; }
    // Both are false for a null pointer.
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const;
    // Natural order: digit runs compare as numbers, text after numbers, case folded with
    // upper case breaking ties.
    bool operator>(const SCString& other) const;
    bool operator<(const SCString& other) const;

    // Searches; positions are byte indexes, -1 when not found.
    int find(const SCString& needle, int start = 0) const;
    // Always scans from 0; the start is accepted for callers but not used.
    int findNoCase(const SCString& needle, int start = 0) const;
    // Last byte at or before pos that is any byte of set; pos -1 means the whole text.
    int findlast(const SCString& set, int pos = -1) const;
    int findlastNoCase(const SCString& needle, int pos = -1) const;

    // Editing. Positions past the end give an empty result or leave the text unchanged.
    SCString substr(int start, int n = -1) const;
    void replace(int pos, int n, const SCString& with);
    // Replaces every occurrence of what; always returns -1.
    int replace(const SCString& what, SCString with);
    void removeSpaces();
    void clearSpaces();
    void removeCRLF();
    void removeTab();
    void removeQuo();
    void removeLastChar(char ch);
    void inflate(int n, const SCString& fill, bool front);
    std::map<int, SCString> split(const SCString& sep, bool collapse = false) const;
    int match(SCString pattern, SCString* before = nullptr, bool remove = false, SCString with = SCString());
    void expand(SCString begin, SCString from, SCString to, SCString end);

    // Numbers and bytes.
    int HexToInt() const;
    bool isNumeric() const;
    bool tobcd(char pad);
    static SCString xorString(const SCString& a, const SCString& b);

    // Paths; a separator is '/' or '\\'.
    SCString getFilePath() const;
    SCString getFileName() const;
    SCString getExtName() const;
    void fillFilePath();
    void makePath(bool backslashFirst);
    bool isEndWith(const SCString& tail, bool exact) const;

private:
    std::string m_text;
};

// The needle of clearSpaces.
extern const SCString SPACE;

// Equal lengths and every byte equal after toupper.
bool isEqualNoCase(const SCString& a, const SCString& b);

}  // namespace VIZeridu
