// The package's text field: 14-point text, a clear button while editing, a view or a label on its
// left, and the hide-the-keyboard note obeyed for as long as the field lives.
#pragma once

#include <memory>
#include <string>

#include "OVUITextField.h"

class OVBaseTextField : public ovui::TextField {
public:
    static std::shared_ptr<OVBaseTextField> create(const ovui::Rect& frame = {});
    ~OVBaseTextField() override;
    const char* className() const override { return "OVBaseTextField"; }

    // Left view: the bundle image (45 wide, centred) or, without one, an 11-point spacer.
    static std::shared_ptr<OVBaseTextField> textFieldWithLeftImage(const std::string& imageName,
                                                                   const std::string& placeholder,
                                                                   const ovui::Rect& frame);
    // Left view: a label of the text, ten points wider than the text's one line (none for no text);
    // the edit-box background.
    static std::shared_ptr<OVBaseTextField> textFieldWithLeftString(const std::string* leftText,
                                                                    const std::string& placeholder,
                                                                    const ovui::Rect& frame);
    // Replaces the left view: the image (45 wide) or an 18-point spacer.
    void setLeftImageWithImageName(const std::string& imageName);

protected:
    explicit OVBaseTextField(const ovui::Rect& frame);

private:
    void textFeildShoudResignFirstResponder();
    static ovui::ViewPtr leftImageView(const std::string& imageName, float height, float spacerWidth);
};
