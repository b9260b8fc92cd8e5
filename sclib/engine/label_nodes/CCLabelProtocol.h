// The text interface shared by the three kinds of label (system font, bitmap font, character
// atlas): the text is UTF-8.
#pragma once

namespace core2d {

class CCLabelProtocol {
public:
    virtual ~CCLabelProtocol() = default;
    virtual void setString(const char* label) = 0;
    virtual const char* getString() = 0;
};

}  // namespace core2d
