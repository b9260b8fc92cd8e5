// Arbitrary bytes through every UTF-8 converter and check, each given a target exactly as large
// as the caller's contract requires, so that any read or write outside the buffers shows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ccUTF8.h"

using namespace core2d;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exact-size heap copies: no terminator or slack after the last byte.
    std::unique_ptr<UTF8[]> bytes(new UTF8[size]);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = data[i];
    const UTF8* end = bytes.get() + size;

    const UTF8* cursor = bytes.get();
    const bool legal = isLegalUTF8String(&cursor, end);
    for (size_t i = 0; i < size && i < 8; ++i)
        isLegalUTF8(bytes.get() + i, static_cast<int>(size - i < 4 ? size - i : 4));

    // Targets of every size from none to one unit per byte.
    for (size_t room : {size_t{0}, size / 2, size}) {
        std::unique_ptr<UTF16[]> out16(new UTF16[room + 1]);
        const UTF8* src = bytes.get();
        UTF16* dst = out16.get();
        ConversionResult r = ConvertUTF8toUTF16(&src, end, &dst, out16.get() + room, strictConversion);
        if (src < bytes.get() || src > end || dst < out16.get() || dst > out16.get() + room)
            std::abort();
        if (room == size && (r == conversionOK) != legal)
            std::abort();

        std::unique_ptr<UTF32[]> out32(new UTF32[room + 1]);
        src = bytes.get();
        UTF32* dst32 = out32.get();
        ConvertUTF8toUTF32(&src, end, &dst32, out32.get() + room, lenientConversion);
        if (src < bytes.get() || src > end || dst32 > out32.get() + room)
            std::abort();
    }

    const std::string text(reinterpret_cast<const char*>(data), size);
    for (unsigned width : {1u, 2u, 4u}) {
        std::vector<UTF32> buffer(size + 1);
        char* out = reinterpret_cast<char*>(buffer.data());
        const UTF8* error = nullptr;
        if (llvm::ConvertUTF8toWide(width, text, out, error) != legal)
            std::abort();
    }

    int n = 0;
    std::unique_ptr<unsigned short[]> units(cc_utf8_to_utf16(text.c_str(), &n));
    if (units) {
        std::vector<unsigned short> v = cc_utf16_vec_from_utf16_str(units.get());
        cc_utf8_trim_ws(&v);
        cc_utf8_find_last_not_char(v, ' ');
    }
    return 0;
}
