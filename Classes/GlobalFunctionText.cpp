// Text helpers and the atlas cells that markup and scripts use.
#include "GlobalFunctionText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "GlobalFunctionScreen.h"
#include "LuaReCall.h"

int strIndexOf(const char* text, const char* part)
{
    // Null and empty inputs are rejected first; the result is the byte offset of the match, so a
    // match past multi-byte characters counts their bytes, not their characters.
    if (!text || !part || !*text || !*part)
        return -1;
    const char* found = std::strstr(text, part);
    return found ? static_cast<int>(found - text) : -1;
}

void splitString(const char* text, const char* separator, std::vector<VIZeridu::SCString>& out)
{
    if (!text || !*text || !separator || !*separator)
        return;
    const size_t sepLength = std::strlen(separator);
    const char* rest = text;
    // Only one leading separator is skipped. For example, ",a,,b," cut at "," gives "a", "", "b":
    // the empty piece between the two commas is kept, and nothing is added after the final comma.
    if (std::strncmp(rest, separator, sepLength) == 0)
        rest += sepLength;
    for (const char* found = std::strstr(rest, separator); found; found = std::strstr(rest, separator)) {
        out.emplace_back(std::string(rest, static_cast<size_t>(found - rest)));
        rest = found + sepLength;
    }
    if (*rest)
        out.emplace_back(rest);
}

VIZeridu::SCString cutDownText(int n, const char* text)
{
    if (!text || n <= 0)
        return VIZeridu::SCString("");
    return VIZeridu::SCString(text).substr(0, n);
}

namespace {

// The bytes of the UTF-8 sequence that starts with lead, never more than are left.
size_t sequenceLength(unsigned char lead, size_t left)
{
    // A continuation byte (0x80 to 0xBF) as lead counts as one byte, so a stray byte is copied
    // alone rather than swallowing its neighbours.
    size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    return length < left ? length : left;
}

}  // namespace

std::string wrapStringLines(const std::string& text, int n)
{
    std::string out;
    std::string pending;
    int col = 1;
    int half = 0;
    size_t wide = 1;
    for (size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        // A "*" and the digits after it are a colour code. It is copied through, takes no column,
        // and is kept in pending so that the next wrapped line starts in the same colour.
        if (c == '*') {
            pending = "*";
            out += '*';
            ++at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                out += text[at];
                pending += text[at];
                ++at;
            }
            continue;
        }
        // Other players' chat can end in a cut or short sequence: take only the bytes there are.
        const size_t clen = c >= 0x80 ? sequenceLength(c, text.size() - at) : 1;
        if (c >= 0x80)
            wide = 3;
        out.append(text, at, clen);
        at += clen;
        const int ascii = clen == 1 && c < 0x80 ? 1 : 0;
        // A line breaks once the column reaches n. It also breaks one column early when a one-byte
        // character is left unpaired and a three-byte one follows. For example, with n = 3 and
        // "abcd", a and b share column 2, c lands on column 3 and breaks, giving "abc_d".
        bool breakLine = col >= n;
        if (!breakLine) {
            half += ascii;
            breakLine = col == n - 1 && half == 1 && clen == 3;
        }
        if (breakLine) {
            out += "_";
            out += pending;
            half = 0;
            col = ascii;
        }
        // Before any byte of 0x80 or above is seen, wide is 1 and each one-byte character takes a
        // full column. After one is seen, only three-byte characters or a completed pair of
        // one-byte ones advance the column.
        if (clen == wide || half == 2) {
            if (half == 2)
                half = 0;
            col += 1;
        }
    }
    return out;
}

void setStringLine(int n)
{
    LuaReCall* recall = LuaReCall::getSingleton();
    if (!recall)
        return;
    // A null text is wrapped as empty, so the recall text is still replaced.
    const char* text = recall->getszText();
    recall->setText(wrapStringLines(text ? text : "", n).c_str());
}

int getChatIconIndex(int v)
{
    // The low byte is returned for small and large values alike, so -1 gives 255.
    if (v <= 10)
        return v & 0xFF;
    if (v <= 3099)
        return 1;
    if (v <= 5099)
        return 0;
    if (v <= 7099)
        return 3;
    return v & 0xFF;
}

int convertInt(int v) { return v; }

core2d::CCRect getItemTypeImage(int, int& id)
{
    id = 10086;
    return core2d::CCRect(0, 0, 42, 42);
}

core2d::CCRect getSkillTypeImage(int skill, int& id)
{
    // Wide enough for any skill a script names; the id wraps as 32-bit arithmetic does.
    id = static_cast<int32_t>(static_cast<int64_t>(skill / 100) * 10000 + 5001616);
    return core2d::CCRect(28.0f * (skill % 100), 0, 28, 28);
}

core2d::CCRect ImagePointer(int id, int index)
{
    // The last four digits give the cell size: for example, 4242 gives 42 by 42. Ids ending in
    // 1616, like those from getSkillTypeImage, give the 28-point skill cells.
    const int d = id % 10000;
    float w = static_cast<float>(d / 100);
    float h = static_cast<float>(id % 100);
    if (d == 1616)
        w = h = 28;
    // A negative code names no cell: an empty rectangle rather than a negative size.
    w = std::max(w, 0.0f);
    h = std::max(h, 0.0f);
    const core2d::CCPoint s = gUIScale();
    return core2d::CCRect(static_cast<float>(index) * w * s.x, 0, w * s.x, h * s.y);
}
