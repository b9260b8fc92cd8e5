// The socket HTTP client's reading of a reply head: the status line, the header lines, the
// Content-Length and the Content-Range of a partial reply.
#include <cstddef>
#include <cstdint>
#include <string>

#include "SCHttpReply.h"

using namespace VIZeridu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    SCHttpHeaders headers;
    size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first) {
            int status = 0;
            parseHttpStatusLine(line, status);
            first = false;
        } else {
            headers.addLine(line);
        }
        start = end + 1;
    }
    uint64_t length = 0;
    bool present = false;
    headers.contentLength(length, present);
    headers.find("Location");
    if (const std::string* range = headers.find("Content-Range")) {
        int64_t a = 0, b = 0, total = 0;
        if (parseContentRange(*range, a, b, total) && a >= 0 && (b < a || (total >= 0 && b >= total)))
            __builtin_trap();
    }
    return 0;
}
