/*
 * Implements the bounds-checked value reader and the record constructors that read a layout file.
 * Every read goes through need, which compares the request with the stream's remaining size and
 * latches failure. After a failure, reads return zero or empty values without touching the stream.
 * Each constructor reads the base fields first, because the base class is built before the
 * members, and then its own fields. Members are initialised in their declaration order, so the
 * field order in the header must match the order in the file. readUIRecord maps a type byte to its
 * record class.
 */
#include "UILayoutFile.h"

#include "SCInputStream.h"

bool UIRecordReader::need(uint32_t n)
{
    // Failure latches: once set, later calls fail even for reads that would fit.
    if (!m_failed && m_stream.getRemainSize() < n)
        m_failed = true;
    return !m_failed;
}

uint8_t UIRecordReader::u8()
{
    // On failure no byte is consumed, and 0 stands in.
    return need(1) ? m_stream.readByte() : 0;
}

int16_t UIRecordReader::i16()
{
    return need(2) ? static_cast<int16_t>(m_stream.readShort()) : 0;
}

int32_t UIRecordReader::i32()
{
    return need(4) ? static_cast<int32_t>(m_stream.readInt()) : 0;
}

std::string UIRecordReader::text()
{
    if (!need(2))
        return std::string();
    // The length is unsigned 16-bit, so a text holds at most 65535 bytes.
    const uint16_t length = m_stream.readShort();
    // A length beyond the remaining data fails before any buffer is sized.
    if (!need(length))
        return std::string();
    std::string value(length, '\0');
    m_stream.readData(&value[0], length);
    // The text is cut at its first NUL; for example, the 4 bytes "ab", NUL, "c" give "ab".
    value.resize(value.find('\0') == std::string::npos ? value.size() : value.find('\0'));
    return value;
}

std::vector<int16_t> UIRecordReader::list16()
{
    // The count is one byte, so a list holds at most 255 values.
    const uint8_t count = u8();
    std::vector<int16_t> values;
    // A count beyond the data is refused before anything is allocated for it.
    if (!need(uint32_t(count) * 2))
        return values;
    // Reserving is safe here because need has proved that count * 2 bytes exist.
    values.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        values.push_back(i16());
    return values;
}

std::vector<std::string> UIRecordReader::texts()
{
    const uint8_t count = u8();
    std::vector<std::string> values;
    // Text lengths vary, so the count cannot be checked in advance; the loop stops at the first
    // failed text instead.
    for (unsigned i = 0; i < count && !m_failed; ++i)
        values.push_back(text());
    return values;
}

// These reads run in member declaration order, which matches the order written here.
UIBaseType::UIBaseType(UIRecordReader& in)
    : id(in.i32()),
      type(in.u8()),
      anchorX(in.text()),
      anchorY(in.text()),
      x(in.i16()),
      y(in.i16()),
      width(in.i16()),
      height(in.i16()),
      parentId(in.i32()),
      reserved1(in.i16()),
      reserved2(in.i16()),
      reserved3(in.text())
{
}

// UIBaseType(in) runs before any button field is read, so the file holds the base record first.
UIButtonType::UIButtonType(UIRecordReader& in)
    : UIBaseType(in),
      normalImage(in.text()),
      selectedImage(in.text()),
      hasImages(in.u8()),
      title(in.text()),
      reserved(in.i32()),
      fontName(in.text()),
      fontSize(in.i16()),
      titleImage(in.text())
{
}

UICheckBoxType::UICheckBoxType(UIRecordReader& in) : UIBaseType(in), describe(in.text()), selected(in.u8()) {}

UINodeType::UINodeType(UIRecordReader& in) : UIBaseType(in), reserved(in.u8()), dragEnabled(in.u8()) {}

UIEditType::UIEditType(UIRecordReader& in)
    : UIBaseType(in),
      content(in.text()),
      placeholder(in.text()),
      password(in.u8()),
      maxChars(in.i16()),
      minChars(in.i16()),
      raiseFlag(in.u8()),
      reserved(in.i32()),
      raiseOffset(in.i16())
{
}

UIFormSetType::UIFormSetType(UIRecordReader& in)
    : UIBaseType(in),
      tableCount(in.i16()),
      rows(in.i16()),
      columns(in.i16()),
      columnWidth(in.i16()),
      rowHeight(in.i16()),
      cellIds(in.list16())
{
}

UIWindowType::UIWindowType(UIRecordReader& in) : UIBaseType(in), closeButton(in.u8()) {}

UILabelType::UILabelType(UIRecordReader& in)
    : UIBaseType(in), fontName(in.text()), fontSize(in.i16()), text(in.text())
{
}

UIListType::UIListType(UIRecordReader& in)
    : UIBaseType(in), reserved1List(in.i16()), itemIds(in.list16()), reservedList(in.list16()), reserved2List(in.i16())
{
}

UIPageHintType::UIPageHintType(UIRecordReader& in) : UIBaseType(in), reserved(in.i32()), hintType(in.u8()) {}

UIPageScrollBoxType::UIPageScrollBoxType(UIRecordReader& in)
    : UIBaseType(in), pageCount(in.i16()), pageIds(in.list16())
{
}

UIProGressType::UIProGressType(UIRecordReader& in) : UIBaseType(in), maxValue(in.i16()), value(in.i16()) {}

// The four lists are read whole, though only their first values are used; the descriptions follow
// them.
UIRadioGroupType::UIRadioGroupType(UIRecordReader& in)
    : UIBaseType(in),
      rows(in.list16()),
      columns(in.list16()),
      rowWidth(in.list16()),
      columnHeight(in.list16()),
      describes(in.texts()),
      selectIndex(in.i16()),
      reserved(in.i16())
{
}

UISlideCtrType::UISlideCtrType(UIRecordReader& in) : UIBaseType(in), childId(in.i32()) {}

UITextType::UITextType(UIRecordReader& in) : UIBaseType(in), fontName(in.text()), fontSize(in.i16()), text(in.text())
{
}

// rect is read whether or not useRect is set.
UIImageBoxType::UIImageBoxType(UIRecordReader& in)
    : UIBaseType(in), image(in.text()), useRect(in.u8()), rect(in.list16())
{
}

UIPageType::UIPageType(UIRecordReader& in)
    : UIBaseType(in), pageType(in.u8()), titles(in.texts()), pageIds(in.list16())
{
}

// recordType comes from the file and is not checked against the record's own type field.
std::unique_ptr<UIBaseType> readUIRecord(uint8_t recordType, UIRecordReader& in)
{
    switch (recordType) {
    case 2: return std::make_unique<UIButtonType>(in);
    case 3: return std::make_unique<UICheckBoxType>(in);
    case 4: return std::make_unique<UINodeType>(in);
    case 5: return std::make_unique<UIEditType>(in);
    case 6: return std::make_unique<UIFormSetType>(in);
    case 7: return std::make_unique<UIWindowType>(in);
    case 8: return std::make_unique<UILabelType>(in);
    case 9: return std::make_unique<UIListType>(in);
    case 10: return std::make_unique<UIPageHintType>(in);
    case 11: return std::make_unique<UIPageScrollBoxType>(in);
    case 12: return std::make_unique<UIProGressType>(in);
    case 13: return std::make_unique<UIRadioGroupType>(in);
    case 14: return std::make_unique<UISlideCtrType>(in);
    case 15: return std::make_unique<UITextType>(in);
    case 16: return std::make_unique<UIImageBoxType>(in);
    case 17: return std::make_unique<UIPageType>(in);
    // For an unknown byte nothing is read, so the stream stays where it was.
    default: return nullptr;
    }
}
