#include "TextFileLines.h"

#include <cstring>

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
    // The line ends at the first line feed or carriage return. The next line feed is kept
    // between calls, so that a file of carriage returns alone is not searched to its end
    // once per line.
    const char* begin = m_data + m_position;
    if (m_nextLineFeed <= m_position) {
        const void* lf = std::memchr(begin, '\n', m_size - m_position);
        m_nextLineFeed = lf ? static_cast<const char*>(lf) - m_data : m_size;
    }
    const char* stop = m_data + m_nextLineFeed;
    if (const void* cr = std::memchr(begin, '\r', stop - begin))
        stop = static_cast<const char*>(cr);
    const size_t start = m_position;
    m_position = stop - m_data;
    const size_t length = m_position - start;
    ++m_lineNumber;
    // The readers' line buffer leaves room for one more byte only when no line end follows.
    tooLong = !m_whole && length > kMaxLine && !(length == kMaxLine + 1 && m_position == m_size);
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
