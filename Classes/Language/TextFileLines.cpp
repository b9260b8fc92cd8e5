#include "TextFileLines.h"

#include "CCCommon.h"
#include "CCFileUtils.h"

namespace {

inline bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

}  // namespace

TextFileLines::TextFileLines(const char* path) : m_name(path ? path : "")
{
    if (!path)
        return;
    m_file = std::make_unique<core2d::CCFileData>(path, "rb");
    if (m_file->getBuffer()) {
        m_data = reinterpret_cast<const char*>(m_file->getBuffer());
        m_size = m_file->getSize();
    }
}

TextFileLines::TextFileLines(const char* name, const char* bytes, size_t size)
    : m_name(name ? name : ""), m_data(bytes), m_size(bytes ? size : 0)
{
}

TextFileLines::~TextFileLines() = default;

bool TextFileLines::next(std::string_view& line, bool& tooLong)
{
    while (m_position < m_size && isLineEnd(m_data[m_position]))
        ++m_position;
    if (m_position >= m_size)
        return false;
    const size_t start = m_position;
    while (m_position < m_size && !isLineEnd(m_data[m_position]))
        ++m_position;
    const size_t length = m_position - start;
    ++m_lineNumber;
    // The readers' line buffer leaves room for one more byte only when no line end follows.
    tooLong = length > kMaxLine && !(length == kMaxLine + 1 && m_position == m_size);
    if (tooLong) {
        core2d::CCLog("%s: line %zu skipped, %zu bytes long (at most %zu)", m_name.c_str(), m_lineNumber, length,
                      kMaxLine);
        line = std::string_view();
    } else {
        line = std::string_view(m_data + start, length);
    }
    return true;
}

bool TextFileLines::next(std::string_view& line)
{
    bool tooLong = false;
    while (next(line, tooLong))
        if (!tooLong)
            return true;
    return false;
}
