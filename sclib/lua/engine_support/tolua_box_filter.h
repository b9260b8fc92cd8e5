// A quick "certainly not" in front of the box book's lookups (tolua_boxes.h): a bit per hash of
// every address the book holds notes or field boxes for. A clear bit means that emptying the
// boxes of the object there would do nothing, as for nearly every record a list message replaces
// (scripts never reached it); a set bit only means "look it up".
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

namespace toluafix {

class BoxFilter {
public:
    bool mayHold(const void* ptr) const { return m_bits.test(bitOf(ptr)); }
    void add(const void* ptr) { m_bits.set(bitOf(ptr)); }
    void clear() { m_bits.reset(); }

private:
    static constexpr unsigned kShift = 13;
    static size_t bitOf(const void* ptr)
    {
        return static_cast<size_t>((uint64_t{reinterpret_cast<uintptr_t>(ptr)} * 0x9E3779B97F4A7C15u) >> (64 - kShift));
    }
    std::bitset<size_t{1} << kShift> m_bits;
};

}  // namespace toluafix
