/*
 * Cuts a row into field views over the row's own copy, then reads a field by column as a number or
 * as text.
 */
#include "TableRow.h"

#include "ccUtils.h"

TableRow::TableRow(const char* row) : text(row ? row : "")
{
    const std::string_view all(text);
    size_t start = 0;
    for (size_t bar; (bar = all.find('|', start)) != std::string_view::npos;) {
        fields.push_back(all.substr(start, bar - start));
        start = bar + 1;
        // A run of bars counts as one separator: "a||b" gives the fields a and b.
        while (start < all.size() && all[start] == '|')
            ++start;
    }
    // A trailing bar adds no empty field.
    if (start < all.size())
        fields.push_back(all.substr(start));
}

int TableRow::intAt(size_t column) const
{
    if (column >= fields.size())
        return 0;
    // Fields are not terminated in place; a number never needs more than a few dozen bytes.
    char buffer[64];
    // Copies at most 63 bytes, leaving room for the terminator.
    const size_t n = fields[column].copy(buffer, sizeof buffer - 1);
    buffer[n] = '\0';
    return core2d::ccLeadingInt(buffer);
}

std::string TableRow::textAt(size_t column) const
{
    return column < fields.size() ? std::string(fields[column]) : std::string();
}
