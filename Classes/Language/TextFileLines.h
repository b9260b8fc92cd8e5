// Cuts a table, language or server file into lines: a run of CR and LF bytes ends a line, so
// Windows line ends and blank lines count for nothing. By default a line holds at most 1023
// bytes (1024 only as an unterminated last line), and a longer line is skipped with a log line
// naming the file, reading going on after it; readers that take every line whole say so with
// wholeLines().
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace core2d {
class CCFileData;
}

class TextFileLines {
public:
    static constexpr size_t kMaxLine = 1023;

    // Reads the whole file through the engine's file loader; an unreadable file has no lines.
    explicit TextFileLines(const char* path);
    // Lines of bytes that the caller keeps alive; name is what log lines call them.
    TextFileLines(const char* name, const char* bytes, size_t size);
    ~TextFileLines();
    TextFileLines(const TextFileLines&) = delete;
    TextFileLines& operator=(const TextFileLines&) = delete;

    // From here on lines of any length come back whole: the file is in memory already, and a
    // row cut short or split in two would be read as wrong rows.
    void wholeLines() { m_whole = true; }

    // The next line, pointing into the file's bytes; false after the last one. A line that is
    // too long comes back empty with tooLong set, so that callers counting lines can count it.
    bool next(std::string_view& line, bool& tooLong);
    // The same for callers that only want the good lines.
    bool next(std::string_view& line);

private:
    std::string m_name;
    std::unique_ptr<core2d::CCFileData> m_file;
    const char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
    size_t m_nextLineFeed = 0;  // valid while beyond m_position; m_size when there is none
    size_t m_lineNumber = 0;  // lines handed out so far, for the log
    bool m_whole = false;     // no length limit
};
