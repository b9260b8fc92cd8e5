// The server instance ids a bag list has brought so far: one probe per id instead of a search
// of every id before it, so a bag of n items costs n probes rather than n x n / 2 compares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class RealidSet {
public:
    // Empties the set, with room for about `expected` ids before it grows (callers pass a count
    // bounded by the bytes of the message, never the count the server claims alone).
    void reset(size_t expected);
    // True when the id was not in the set (it is then).
    bool insert(int32_t id)
    {
        if ((count + 1) * 2 > slots.size())
            grow();
        size_t at = slotOf(id);
        while (slots[at] != kEmpty) {
            if (slots[at] == id)
                return false;
            at = (at + 1) & (slots.size() - 1);
        }
        slots[at] = id;
        ++count;
        return true;
    }

private:
    // Outside the range of any int32, so every id can be stored.
    static constexpr int64_t kEmpty = INT64_MIN;

    size_t slotOf(int32_t id) const
    {
        return static_cast<size_t>((uint64_t{static_cast<uint32_t>(id)} * 0x9E3779B97F4A7C15u) >> 32) & (slots.size() - 1);
    }
    void grow();

    std::vector<int64_t> slots;  // a power of two long, at most half full
    size_t count = 0;
};
