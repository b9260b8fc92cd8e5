/*
 * Joins call arguments into comma-separated text.
 */
#include "BattleBodyReader.h"

#include <cstdio>

std::string formatCallArgs(std::initializer_list<double> values)
{
    std::string text;
    for (double v : values) {
        char number[32];
        // %.10g keeps ten significant digits and drops a zero fraction: 2.0 prints "2".
        std::snprintf(number, sizeof(number), "%.10g", v);
        if (!text.empty())
            text += ",";
        text += number;
    }
    return text;
}
