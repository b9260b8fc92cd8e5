/*
 * Parses brace-delimited number pairs into points, sizes and rectangles. splitWithForm reads one
 * "{a,b}" pair. Points and sizes call it once, while a rectangle is first trimmed to its outer
 * braces, split at the comma after the point part, and then passed through it twice. Each failure
 * path returns the zero value of the type asked for.
 */
#include "CCGeometryText.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace core2d {

namespace {

// Reads the two numbers of "{a,b}" (text outside the first brace pair is ignored).
bool splitWithForm(const char* pStr, float* first, float* second)
{
    // Rejects null and empty text before building a string from it.
    if (!pStr || !*pStr)
        return false;
    const std::string content(pStr);
    const size_t open = content.find('{');
    const size_t close = content.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;

    const std::string inner = content.substr(open + 1, close - open - 1);
    // A brace inside the first pair means a nested form, which is not a plain pair.
    if (inner.empty() || inner.find_first_of("{}") != std::string::npos)
        return false;

    std::vector<std::string> pieces;
    size_t start = 0;
    // Splits at every comma, so "{1,2,3}" yields three pieces and is rejected. A piece such as "a"
    // is not rejected: atof turns it into 0, so "{a,2}" reads as (0, 2).
    for (size_t comma; (comma = inner.find(',', start)) != std::string::npos; start = comma + 1)
        pieces.push_back(inner.substr(start, comma - start));
    pieces.push_back(inner.substr(start));
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty())
        return false;

    *first = static_cast<float>(std::atof(pieces[0].c_str()));
    *second = static_cast<float>(std::atof(pieces[1].c_str()));
    return true;
}

}  // namespace

CCPoint CCPointFromString(const char* pszContent)
{
    float x = 0, y = 0;
    // A parse failure gives CCPointZero, never a partly filled point.
    return splitWithForm(pszContent, &x, &y) ? CCPoint(x, y) : CCPointZero;
}

CCSize CCSizeFromString(const char* pszContent)
{
    float w = 0, h = 0;
    return splitWithForm(pszContent, &w, &h) ? CCSize(w, h) : CCSizeZero;
}

CCRect CCRectFromString(const char* pszContent)
{
    if (!pszContent)
        return CCRectZero;
    const std::string content(pszContent);

    // The outer braces: the first '{' and the third '}'.
    const size_t open = content.find('{');
    size_t close = std::string::npos;
    size_t from = 0;
    // The third '}' closes the whole form. In "{{1,2},{3,4}}", the first two close the inner
    // pairs.
    for (int i = 0; i < 3; ++i) {
        close = content.find('}', from);
        if (close == std::string::npos)
            return CCRectZero;
        from = close + 1;
    }
    if (open == std::string::npos || close < open)
        return CCRectZero;
    const std::string inner = content.substr(open + 1, close - open - 1);

    // The point part ends at the first ',' after the first '}'.
    const size_t pointEnd = inner.find('}');
    if (pointEnd == std::string::npos)
        return CCRectZero;
    // For inner text "{1,2},{3,4}", pointEnd is 4 and the comma is at 5, giving "{1,2}" and
    // "{3,4}".
    const size_t comma = inner.find(',', pointEnd);
    if (comma == std::string::npos)
        return CCRectZero;

    float x = 0, y = 0, w = 0, h = 0;
    if (!splitWithForm(inner.substr(0, comma).c_str(), &x, &y) ||
        !splitWithForm(inner.substr(comma + 1).c_str(), &w, &h))
        return CCRectZero;
    // Such a rectangle would stop the program in the constructor; untrusted files must not.
    if (!(w >= 0 && h >= 0))
        return CCRectZero;
    return CCRect(x, y, w, h);
}

}  // namespace core2d
