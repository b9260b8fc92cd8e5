// The binary form of armature files (".csb"): the JSON tree of the export packed into tables of
// fixed-size records, every name and value stored as text, the body optionally zlib-compressed.
// CsbLoader checks a file against its own sizes and offsets once, then answers for its nodes;
// stExpCsbNode is one node of the tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace core2d {

class CsbLoader;

// The 88 bytes at the start of the file; all numbers little-endian.
struct CsbFileHeader {
    char fileDesc[32];     // not read
    char versionText[32];  // not read
    uint32_t dataSize;        // the body's size once inflated
    uint32_t compressedSize;  // 0: the body is stored plain after the header
    uint32_t objectCount;     // not read
    uint32_t attribOffset;    // of the attribute-description area, within the body
    uint32_t nodeOffset;      // of the node area; the root is its first node
    uint32_t stringOffset;    // of the string area
};

// One object class: its name and where its attribute descriptions start. An array at body
// offset 0, 12 bytes each.
struct CsbObjectDesc {
    uint32_t attribCount;  // not read
    uint32_t nameOffset;
    uint32_t attribDescOffset;
};

// One attribute of an object class, 8 bytes: its value type as 'N' plus the type number.
struct CsbAttribDesc {
    int8_t typeChar;
    uint32_t nameOffset;
};

// Value types, numbered as rapidjson numbers them.
enum CsbValueType {
    kCsbNull = 0,
    kCsbFalse = 1,
    kCsbTrue = 2,
    kCsbObject = 3,
    kCsbArray = 4,
    kCsbString = 5,
    kCsbNumber = 6,
};

// One node, 16 bytes in the file. What the fields mean depends on the signs of the two indices:
// a node with a negative object index and a non-negative attribute index is a leaf of an array
// whose childCount holds its type and whose childrenOffset holds its name.
struct stExpCsbNode {
    int16_t objIndex;
    int16_t attribIndex;
    uint8_t childCount;
    uint32_t valueOffset;     // into the string area
    uint32_t childrenOffset;  // into the node area

    // 0 for an array's leaf, whatever its childCount holds.
    int GetChildNum() const;
    // The first of GetChildNum() consecutive children.
    stExpCsbNode* GetChildArray(CsbLoader* loader);
    // A string stored as the text "null" reads as empty.
    const char* GetValue(CsbLoader* loader) const;
    int GetType(CsbLoader* loader) const;
    const char* GetName(CsbLoader* loader) const;
};

class CsbLoader {
public:
    static constexpr size_t kHeaderSize = 88;
    // No armature comes near this; a larger body is refused rather than allocated.
    static constexpr uint32_t kMaxDataSize = 64u << 20;
    // Deeper child chains than any export makes are taken for offsets that loop.
    static constexpr int kMaxDepth = 64;

    CsbLoader() = default;
    CsbLoader(const CsbLoader&) = delete;
    CsbLoader& operator=(const CsbLoader&) = delete;

    // Reads the size bytes of a file. A plain body is used where it lies, so the buffer must
    // outlive the loader; it is never written. False, with the reason in error(), when any size,
    // offset or string of the file falls outside its area, or a compressed body does not inflate
    // to its declared size; nothing of such a file is used. True at once when already read.
    bool ReadCsbBinBuff(const char* buffer, size_t size);
    const std::string& error() const { return m_error; }

    // The root node once read, else null.
    stExpCsbNode* root() { return m_nodes.empty() ? nullptr : &m_nodes[0]; }

    const char* header = nullptr;  // the file start
    const char* body = nullptr;    // the body, in place or inflated; null until read

private:
    friend struct stExpCsbNode;

    // An area of the body: [begin, end).
    struct Area {
        uint32_t begin = 0;
        uint32_t end = 0;
        uint32_t size() const { return end - begin; }
    };

    bool fail(const std::string& reason);
    bool checkTree();
    bool checkString(uint32_t offset) const;
    const char* stringAt(uint32_t offset) const { return body + m_strings.begin + offset; }
    CsbObjectDesc objectDesc(int index) const;
    CsbAttribDesc attribDesc(const stExpCsbNode& node) const;
    // Whether the node's attribute description lies inside its area.
    bool hasAttribDesc(const stExpCsbNode& node) const;

    std::unique_ptr<char[]> m_inflated;  // the body of a compressed file
    uint32_t m_bodySize = 0;
    Area m_objects;
    Area m_attribs;
    Area m_nodeArea;
    Area m_strings;
    // Every node slot of the node area, decoded; children are found by slot.
    std::vector<stExpCsbNode> m_nodes;
    std::string m_error;
};

}  // namespace core2d
