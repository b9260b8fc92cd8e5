/*
 * Decodes a .csb armature file into node records and checks, before any node is read, that every
 * offset reachable from the root stays inside its area. ReadCsbBinBuff finds the body, either in
 * place or inflated by zlib. It splits the body into object, attribute, node and string areas by
 * the header's offsets, decodes each 16-byte node slot into m_nodes, then runs checkTree. The
 * stExpCsbNode accessors read names, values and types through the loader and rely on that check
 * rather than testing bounds again.
 */
#include "CsbLoader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <zlib.h>

namespace core2d {

namespace {

// Record sizes in the file; node offsets are multiples of kNodeSize and divide into slot numbers.
constexpr size_t kObjectDescSize = 12;
constexpr size_t kAttribDescSize = 8;
constexpr size_t kNodeSize = 16;

// Reads four bytes one at a time as a little-endian number, so the result depends neither on the
// host's byte order nor on p being aligned.
uint32_t u32At(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// The same for a signed 16-bit field: bytes FF FF read as -1, which the node code takes as no
// index.
int16_t i16At(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<int16_t>(uint16_t(b[0]) | uint16_t(b[1]) << 8);
}

}  // namespace

int stExpCsbNode::GetChildNum() const
{
    // An array's leaf keeps its type where the count would be, and has no children.
    return objIndex < 0 && attribIndex >= 0 ? 0 : childCount;
}

stExpCsbNode* stExpCsbNode::GetChildArray(CsbLoader* loader)
{
    // childrenOffset counts bytes from the node area's start, so offset 48 is slot 3; checkTree
    // checks this range for reachable nodes that have children.
    return &loader->m_nodes[childrenOffset / kNodeSize];
}

const char* stExpCsbNode::GetValue(CsbLoader* loader) const
{
    const char* text = loader->stringAt(valueOffset);
    // The exporter writes an absent string as "null"; the file itself is left untouched.
    if (std::strcmp(text, "null") == 0 && GetType(loader) == kCsbString)
        return "";
    return text;
}

// The signs of the indices choose among an array, an array leaf whose childCount holds the type,
// an object, and an object attribute whose description's typeChar minus 'N' gives the type, so 'S'
// gives 5, a string.
int stExpCsbNode::GetType(CsbLoader* loader) const
{
    int type = 0;
    if (objIndex < 0)
        type = attribIndex < 0 ? int(kCsbArray) : int(childCount);
    else
        type = attribIndex < 0 ? kCsbObject : loader->attribDesc(*this).typeChar - 'N';
    // Booleans are told by their text.
    if (type == kCsbFalse || type == kCsbTrue)
        type = loader->stringAt(valueOffset)[0] == '0' ? kCsbFalse : kCsbTrue;
    return type;
}

// An object attribute is named by its description; an object by its value text, or by its class
// name when that text is empty; an array leaf by the text at childrenOffset; any other node by its
// value text.
const char* stExpCsbNode::GetName(CsbLoader* loader) const
{
    if (objIndex >= 0 && attribIndex >= 0)
        return loader->stringAt(loader->attribDesc(*this).nameOffset);
    if (objIndex >= 0) {
        const char* value = loader->stringAt(valueOffset);
        return *value ? value : loader->stringAt(loader->objectDesc(objIndex).nameOffset);
    }
    if (attribIndex >= 0)
        return loader->stringAt(childrenOffset);
    return loader->stringAt(valueOffset);
}

// Drops every pointer and decoded node, so a failed read leaves body null and a later call reads
// again instead of returning true at once; returns false so callers can write return fail(...).
bool CsbLoader::fail(const std::string& reason)
{
    m_error = reason;
    m_nodes.clear();
    m_inflated.reset();
    body = nullptr;
    header = nullptr;
    return false;
}

bool CsbLoader::ReadCsbBinBuff(const char* buffer, size_t size)
{
    if (body)
        return true;
    if (!buffer || size < kHeaderSize)
        return fail("shorter than its header");
    // Header fields sit at fixed offsets: 64 holds the inflated size, 68 the compressed size, and
    // 76 to 84 the attribute, node and string area offsets; byte 72 is not read.
    const uint32_t dataSize = u32At(buffer + 64);
    const uint32_t compressedSize = u32At(buffer + 68);
    const uint32_t offsets[3] = {u32At(buffer + 76), u32At(buffer + 80), u32At(buffer + 84)};
    // Cannot wrap: size is at least kHeaderSize here.
    const size_t available = size - kHeaderSize;

    if (compressedSize == 0) {
        if (dataSize > available)
            return fail("body runs past the end of the file");
        body = buffer + kHeaderSize;
    } else {
        if (compressedSize > available)
            return fail("compressed body runs past the end of the file");
        // The buffer is allocated at the declared size, so that size is bounded before the
        // allocation.
        if (dataSize == 0 || dataSize > kMaxDataSize)
            return fail("inflated size out of range");
        m_inflated.reset(new char[dataSize]);
        uLongf inflated = dataSize;
        const int result = uncompress(reinterpret_cast<Bytef*>(m_inflated.get()), &inflated,
                                      reinterpret_cast<const Bytef*>(buffer + kHeaderSize), compressedSize);
        // uncompress also returns Z_OK when the stream ends short of the buffer, hence the compare
        // with the declared size.
        if (result != Z_OK || inflated != dataSize)
            return fail("compressed body does not inflate to its declared size");
        body = m_inflated.get();
    }
    header = buffer;
    m_bodySize = dataSize;

    // Each area runs from its offset to the next area's start, or to the end of the body; the
    // object descriptions start the body.
    for (uint32_t offset : offsets)
        if (offset > dataSize)
            return fail("area offset past the end of the body");
    // Example with offsets {100, 300, 200} and dataSize 500: attributes [100,200), nodes
    // [300,500), strings [200,300), and objects [0,100) up to the smallest offset.
    auto areaFrom = [&](uint32_t begin) {
        uint32_t end = dataSize;
        for (uint32_t other : offsets)
            if (other > begin && other < end)
                end = other;
        return Area{begin, end};
    };
    m_objects = Area{0, std::min({offsets[0], offsets[1], offsets[2]})};
    m_attribs = areaFrom(offsets[0]);
    m_nodeArea = areaFrom(offsets[1]);
    m_strings = areaFrom(offsets[2]);
    if (m_nodeArea.size() < kNodeSize)
        return fail("no root node");

    // Trailing bytes of the node area short of a full slot are dropped; bytes 5 to 7 of each slot
    // are not read.
    m_nodes.resize(m_nodeArea.size() / kNodeSize);
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const char* p = body + m_nodeArea.begin + i * kNodeSize;
        stExpCsbNode& node = m_nodes[i];
        node.objIndex = i16At(p);
        node.attribIndex = i16At(p + 2);
        node.childCount = static_cast<uint8_t>(p[4]);
        node.valueOffset = u32At(p + 8);
        node.childrenOffset = u32At(p + 12);
    }
    // checkTree only sets m_error, so fail is called here to clear what was read while keeping its
    // message.
    return checkTree() || fail(m_error);
}

// A string passes only when its terminating zero lies inside the string area, so reading it stops
// within the area.
bool CsbLoader::checkString(uint32_t offset) const
{
    return offset < m_strings.size() && std::memchr(stringAt(offset), 0, m_strings.size() - offset);
}

CsbObjectDesc CsbLoader::objectDesc(int index) const
{
    // Reads without bounds: callers must first check index against the object count, as checkTree
    // does.
    const char* p = body + m_objects.begin + size_t(index) * kObjectDescSize;
    return CsbObjectDesc{u32At(p), u32At(p + 4), u32At(p + 8)};
}

bool CsbLoader::hasAttribDesc(const stExpCsbNode& node) const
{
    // Computed in 64 bits, so a large offset plus index cannot wrap around and pass; offset 16 and
    // index 3 need bytes 40 to 48 inside the area.
    const uint64_t at = uint64_t(objectDesc(node.objIndex).attribDescOffset) + uint64_t(node.attribIndex) * kAttribDescSize;
    return at + kAttribDescSize <= m_attribs.size();
}

CsbAttribDesc CsbLoader::attribDesc(const stExpCsbNode& node) const
{
    // attribDescOffset counts from the attribute area's start; valid only after hasAttribDesc has
    // said so.
    const char* p = body + m_attribs.begin + objectDesc(node.objIndex).attribDescOffset +
                    size_t(node.attribIndex) * kAttribDescSize;
    return CsbAttribDesc{static_cast<int8_t>(p[0]), u32At(p + 4)};
}

// Every node reachable from the root, and everything each of them points at, must lie inside
// its area. In a tree every node is reached once: more visits than there are nodes means
// children are shared or loop, and so does a chain deeper than any export makes.
bool CsbLoader::checkTree()
{
    // A depth-first walk with an explicit stack of (slot, depth) pairs, so a deep file does not
    // use up the call stack; the root is slot 0 at depth 0.
    const size_t objectCount = m_objects.size() / kObjectDescSize;
    const size_t nodeCount = m_nodes.size();
    std::vector<std::pair<size_t, int>> pending{{0, 0}};
    size_t visits = 0;
    while (!pending.empty()) {
        const auto [slot, depth] = pending.back();
        pending.pop_back();
        // With 4 nodes, a root that lists slot 0 among its children is visited again, and the
        // fifth visit fails.
        if (++visits > nodeCount) {
            m_error = "nodes shared or looping";
            return false;
        }
        const stExpCsbNode& node = m_nodes[slot];
        if (!checkString(node.valueOffset)) {
            m_error = "value outside the string area";
            return false;
        }
        if (node.objIndex >= 0) {
            // Checked before objectDesc is called, since objectDesc reads without bounds.
            if (size_t(node.objIndex) >= objectCount) {
                m_error = "object index outside the object descriptions";
                return false;
            }
            if (!checkString(objectDesc(node.objIndex).nameOffset)) {
                m_error = "class name outside the string area";
                return false;
            }
            // hasAttribDesc comes first, so attribDesc never reads outside its area.
            if (node.attribIndex >= 0 &&
                (!hasAttribDesc(node) || !checkString(attribDesc(node).nameOffset))) {
                m_error = "attribute description outside its area";
                return false;
            }
        } else if (node.attribIndex >= 0) {
            // A leaf: its name where the children would be.
            if (!checkString(node.childrenOffset)) {
                m_error = "leaf name outside the string area";
                return false;
            }
            continue;
        }
        // An array leaf has already left above, because its childCount is a type, not a count.
        if (node.childCount == 0)
            continue;
        if (node.childrenOffset % kNodeSize != 0 ||
            node.childrenOffset / kNodeSize + node.childCount > nodeCount) {
            m_error = "children outside the node area";
            return false;
        }
        // The root has depth 0, so children at depth 65 fail.
        if (depth + 1 > kMaxDepth) {
            m_error = "children nested too deep";
            return false;
        }
        for (size_t i = 0; i < node.childCount; ++i)
            pending.emplace_back(node.childrenOffset / kNodeSize + i, depth + 1);
    }
    return true;
}

}  // namespace core2d
