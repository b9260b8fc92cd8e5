/*
 * Stores fixed-size records in a widget's script content and reads them back. Every read goes
 * through contentOfAtLeast, which treats content shorter than the record as none. Values are
 * copied with memcpy, so the stored bytes need no alignment and stay in device byte order.
 */
#include "UIScriptContent.h"

#include <cstring>

#include "SCNode.h"

using VIZeridu::SCNode;

namespace {

// The content's bytes when it holds at least size of them.
const unsigned char* contentOfAtLeast(SCNode* node, unsigned size)
{
    if (!node)
        return nullptr;
    void* data = nullptr;
    unsigned stored = 0;
    // getScriptContent fills in both the pointer and the stored size.
    node->getScriptContent(&data, stored);
    return data && stored >= size ? static_cast<const unsigned char*>(data) : nullptr;
}

}  // namespace

void setEditRaiseInfo(SCNode* node, bool flag, int32_t offset)
{
    if (!node)
        return;
    EditRaiseInfo info;
    // Any true value is stored as 1.
    info.flag = flag ? 1 : 0;
    info.offset = offset;
    // The three unused bytes are written as zeros from their default initialisers.
    node->setScriptContent(&info, sizeof info);
}

bool getEditRaiseInfo(SCNode* node, EditRaiseInfo& info)
{
    const unsigned char* bytes = contentOfAtLeast(node, sizeof info);
    if (!bytes)
        return false;
    // memcpy makes no assumption about the alignment of the stored bytes.
    std::memcpy(&info, bytes, sizeof info);
    return true;
}

void setSetContent(SCNode* node, int32_t set, int32_t layout)
{
    if (!node)
        return;
    const int32_t values[2] = {set, layout};
    node->setScriptContent(values, sizeof values);
}

bool getSetContent(SCNode* node, int32_t& set, int32_t& layout)
{
    const unsigned char* bytes = contentOfAtLeast(node, 2 * sizeof(int32_t));
    if (!bytes)
        return false;
    std::memcpy(&set, bytes, sizeof set);
    // The layout number is the second integer, at byte offset 4.
    std::memcpy(&layout, bytes + sizeof set, sizeof layout);
    return true;
}

bool getContentInt(SCNode* node, int32_t& value)
{
    const unsigned char* bytes = contentOfAtLeast(node, sizeof value);
    if (!bytes)
        return false;
    std::memcpy(&value, bytes, sizeof value);
    return true;
}
