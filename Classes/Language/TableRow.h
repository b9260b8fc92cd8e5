// The fields of one data-table row: the text cut at "|", a run of separators counting as one
// and a trailing separator adding no field. Numbers are the leading decimal integer of their
// field, 0 when the field is missing or holds none; a missing text field is "".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SCString.h"

class TableRow {
public:
    explicit TableRow(const char* row);

    size_t size() const { return fields.size(); }
    bool empty() const { return fields.empty(); }
    int intAt(size_t column) const;
    std::string textAt(size_t column) const;
    VIZeridu::SCString stringAt(size_t column) const { return VIZeridu::SCString(textAt(column)); }

    // Fills the given fields from columns 0, 1, 2 ... in turn, each read as its field's type
    // (a signed or unsigned number, or a text).
    template <class Record, class... Fields>
    void fill(Record& record, Fields Record::*... fields) const
    {
        fillFrom(0, record, fields...);
    }
    // The same from column `first` on.
    template <class Record, class... Fields>
    void fillFrom(size_t first, Record& record, Fields Record::*... fields) const
    {
        size_t column = first;
        (read(column++, record.*fields), ...);
    }

private:
    void read(size_t column, int32_t& into) const { into = intAt(column); }
    void read(size_t column, uint32_t& into) const { into = static_cast<uint32_t>(intAt(column)); }
    void read(size_t column, VIZeridu::SCString& into) const { into = stringAt(column); }

    std::string text;  // the row's own copy; the fields point into it
    std::vector<std::string_view> fields;
};
