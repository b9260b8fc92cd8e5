// The records of a binary UI layout file (".ui"), big-endian: a count byte, then per record a
// type byte and, for types 2 to 17, the base record and the fields of the type. Each record
// class reads itself from the file in its constructor. The reader checks every read against
// the end of the data: a record cut short marks the reader failed and must be dropped, so that
// no widget is ever made from values the file does not hold.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VIZeridu {
class SCInputStream;
}  // namespace VIZeridu

// Reads the file's values from a stream, refusing every read that would pass the end.
class UIRecordReader {
public:
    explicit UIRecordReader(VIZeridu::SCInputStream& stream) : m_stream(stream) {}

    uint8_t u8();
    int16_t i16();
    int32_t i32();
    // A 16-bit length then that many bytes; the text ends at its first NUL byte.
    std::string text();
    // A count byte then that many values.
    std::vector<int16_t> list16();
    std::vector<std::string> texts();

    // Set by the first read past the end; every read after it gives zeros and empty values.
    bool failed() const { return m_failed; }

private:
    // False (and failed from then on) when fewer than n bytes remain.
    bool need(uint32_t n);

    VIZeridu::SCInputStream& m_stream;
    bool m_failed = false;
};

// The fields every record starts with.
class UIBaseType {
public:
    explicit UIBaseType(UIRecordReader& in);
    virtual ~UIBaseType() = default;

    int32_t id;            // the widget's tag, unique within a well-formed file
    uint8_t type;          // the widget type 2-17 (this, not the record's type byte, picks the widget)
    std::string anchorX;   // anchor point as decimal texts
    std::string anchorY;
    int16_t x, y;          // position, design units
    int16_t width, height; // content size, design units
    int32_t parentId;      // 0 for a top-level record
    int16_t reserved1, reserved2;
    std::string reserved3;
    bool isBuilt = false;  // set once the tree builder has come to the record
};

class UIButtonType : public UIBaseType {
public:
    explicit UIButtonType(UIRecordReader& in);
    std::string normalImage, selectedImage;
    uint8_t hasImages;
    std::string title;
    int32_t reserved;
    std::string fontName;
    int16_t fontSize;
    std::string titleImage;
};

class UICheckBoxType : public UIBaseType {
public:
    explicit UICheckBoxType(UIRecordReader& in);
    std::string describe;
    uint8_t selected;
};

class UINodeType : public UIBaseType {
public:
    explicit UINodeType(UIRecordReader& in);
    uint8_t reserved;
    uint8_t dragEnabled;
};

class UIEditType : public UIBaseType {
public:
    explicit UIEditType(UIRecordReader& in);
    std::string content, placeholder;
    uint8_t password;
    int16_t maxChars, minChars;
    uint8_t raiseFlag;
    int32_t reserved;
    int16_t raiseOffset;
};

class UIFormSetType : public UIBaseType {
public:
    explicit UIFormSetType(UIRecordReader& in);
    int16_t tableCount, rows, columns, columnWidth, rowHeight;
    std::vector<int16_t> cellIds;
};

class UIWindowType : public UIBaseType {
public:
    explicit UIWindowType(UIRecordReader& in);
    uint8_t closeButton;
};

class UILabelType : public UIBaseType {
public:
    explicit UILabelType(UIRecordReader& in);
    std::string fontName;
    int16_t fontSize;
    std::string text;
};

class UIListType : public UIBaseType {
public:
    explicit UIListType(UIRecordReader& in);
    int16_t reserved1List;
    std::vector<int16_t> itemIds;
    std::vector<int16_t> reservedList;
    int16_t reserved2List;
};

class UIPageHintType : public UIBaseType {
public:
    explicit UIPageHintType(UIRecordReader& in);
    int32_t reserved;
    uint8_t hintType;
};

class UIPageScrollBoxType : public UIBaseType {
public:
    explicit UIPageScrollBoxType(UIRecordReader& in);
    int16_t pageCount;
    std::vector<int16_t> pageIds;
};

class UIProGressType : public UIBaseType {
public:
    explicit UIProGressType(UIRecordReader& in);
    int16_t maxValue, value;
};

class UIRadioGroupType : public UIBaseType {
public:
    explicit UIRadioGroupType(UIRecordReader& in);
    // Only the first value of each of the four lists is used.
    std::vector<int16_t> rows, columns, rowWidth, columnHeight;
    std::vector<std::string> describes;
    int16_t selectIndex;
    int16_t reserved;
};

class UISlideCtrType : public UIBaseType {
public:
    explicit UISlideCtrType(UIRecordReader& in);
    int32_t childId;
};

class UITextType : public UIBaseType {
public:
    explicit UITextType(UIRecordReader& in);
    std::string fontName;
    int16_t fontSize;
    std::string text;
};

class UIImageBoxType : public UIBaseType {
public:
    explicit UIImageBoxType(UIRecordReader& in);
    std::string image;
    uint8_t useRect;
    std::vector<int16_t> rect;  // x, y, width, height
};

class UIPageType : public UIBaseType {
public:
    explicit UIPageType(UIRecordReader& in);
    uint8_t pageType;
    std::vector<std::string> titles;
    std::vector<int16_t> pageIds;
};

// The record of a type byte 2-17 read from in; null for any other byte. The caller checks
// in.failed() before trusting the record.
std::unique_ptr<UIBaseType> readUIRecord(uint8_t recordType, UIRecordReader& in);
