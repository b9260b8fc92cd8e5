#include "base64.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace core2d {

namespace {

// The value of a Base64 character, or -1 for a byte outside the alphabet.
int valueOf(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Decodes into out, which holds at least inLength * 3 / 4 + 1 bytes; false on a "=" after a
// lone character of a group.
bool decodeInto(const unsigned char* in, unsigned int inLength, unsigned char* out, size_t* outLength)
{
    std::uint32_t bits = 0;
    int count = 0;
    size_t written = 0;
    for (unsigned int i = 0; i < inLength; ++i) {
        unsigned char c = in[i];
        if (c == '=') {
            if (count == 1)
                return false;
            if (count == 2) {
                out[written++] = static_cast<unsigned char>(bits >> 10);
            } else if (count == 3) {
                out[written++] = static_cast<unsigned char>(bits >> 16);
                out[written++] = static_cast<unsigned char>(bits >> 8);
            }
            break;
        }
        int v = valueOf(c);
        if (v < 0)
            continue;
        bits |= static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out[written++] = static_cast<unsigned char>(bits >> 16);
            out[written++] = static_cast<unsigned char>(bits >> 8);
            out[written++] = static_cast<unsigned char>(bits);
            bits = 0;
            count = 0;
        } else {
            bits <<= 6;
        }
    }
    *outLength = written;
    return true;
}

}  // namespace

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out)
{
    if (!out)
        return 0;
    *out = nullptr;
    if (!in && inLength)
        return 0;
    // Counted in whole numbers: a single-precision estimate falls short for long inputs.
    size_t capacity = static_cast<size_t>(inLength) / 4 * 3 + 3;
    unsigned char* buffer = new (std::nothrow) unsigned char[capacity];
    if (!buffer)
        return 0;
    size_t written = 0;
    if (!decodeInto(in, inLength, buffer, &written) || written > INT32_MAX) {
        delete[] buffer;
        return 0;
    }
    *out = buffer;
    return static_cast<int>(written);
}

}  // namespace core2d
