// The fields of one data-table row: the text cut at "|", a run of separators counting as one
// and a trailing separator adding no field. Numbers are the leading decimal integer of their
// field, 0 when the field is missing or holds none; a missing text field is "".
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TableRow {
public:
    explicit TableRow(const char* row);

    size_t size() const { return fields.size(); }
    bool empty() const { return fields.empty(); }
    int intAt(size_t column) const;
    std::string textAt(size_t column) const;

private:
    std::string text;  // the row's own copy; the fields point into it
    std::vector<std::string_view> fields;
};
