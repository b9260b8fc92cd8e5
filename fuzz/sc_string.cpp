// The string type's text parsers over arbitrary text: split, match, HexToInt, numbers and the
// natural order. The first byte cuts the input into a text and a separator or pattern.
#include <cstddef>
#include <cstdint>
#include <string>

#include "SCString.h"

using VIZeridu::SCString;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 16)
        return 0;
    const size_t sepLength = data[0] % 5;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t rest = size - 1;
    const size_t cut = sepLength < rest ? sepLength : rest;
    const SCString sep(bytes, static_cast<int>(cut));
    const SCString text(bytes + cut, static_cast<int>(rest - cut));

    // Joining the fields again gives the text back, short of one trailing separator.
    const auto fields = text.split(sep, false);
    std::string joined;
    int expected = 0;
    for (const auto& [index, piece] : fields) {
        if (index != expected++)
            __builtin_trap();
        if (index)
            joined += sep.str();
        joined += piece.str();
    }
    if (!sep.isEmpty() && text.isEndWith(sep, true) && joined != text.str())
        joined += sep.str();
    if (joined != text.str())
        __builtin_trap();
    const auto collapsed = text.split(sep, true);
    if (collapsed.size() > fields.size())
        __builtin_trap();

    SCString cutText(text);
    SCString before;
    const int found = cutText.match(sep, &before, true, "#");
    if (found == -1 && cutText != text)
        __builtin_trap();

    (void)text.HexToInt();
    (void)static_cast<int>(text);
    (void)text.isNumeric();
    SCString packed(text);
    packed.tobcd('0');

    // Map keys need a strict order: of two different texts exactly one is greater.
    if (text != sep && (text > sep) == (sep > text))
        __builtin_trap();
    if (text < text || text > text)
        __builtin_trap();
    return 0;
}
