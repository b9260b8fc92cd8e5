// The standard touch receivers gathered while one frame is drawn, in drawing order. Each entry
// holds one reference to its receiver; the same receiver may stand in the list more than once.
#pragma once

#include <cstddef>
#include <vector>

namespace core2d {

class CCObject;
class CCTouchDelegate;

class PerFrameTouchList {
public:
    PerFrameTouchList() = default;
    PerFrameTouchList(const PerFrameTouchList&) = delete;
    PerFrameTouchList& operator=(const PerFrameTouchList&) = delete;
    ~PerFrameTouchList() { clear(); }

    // Ignores null and receivers that are not engine objects (nothing could keep them alive).
    void add(CCTouchDelegate* pDelegate);
    // Releases every entry.
    void clear();
    // Releases this list's entries and takes over the other's (which is left empty).
    void takeFrom(PerFrameTouchList& other);

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    CCTouchDelegate* at(std::size_t index) const { return m_entries[index].delegate; }

private:
    struct Entry {
        CCTouchDelegate* delegate;
        CCObject* object;  // the retained object side of the delegate
    };
    std::vector<Entry> m_entries;
};

}  // namespace core2d
