// A two-image widget with an optional describing text, used inside a radio group: a tap
// selects or unselects it and tells its delegate (the group), which keeps one button chosen.
#pragma once

#include "SCNode.h"
#include "SCString.h"
#include "SCToggleLook.h"

namespace VIZeridu {

class SCRadioButtonDelegate {
public:
    virtual ~SCRadioButtonDelegate() = default;
    virtual void onRadioButtonSelected(SCNode* button) = 0;
    virtual void onRadioButtonUnSelected(SCNode* button) = 0;
};

class SCRadioButton : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCRadioButton)

public:
    SCRadioButton() = default;
    ~SCRadioButton() override;

    static SCRadioButton* newSCRadioButton();

    // Touches on and the default images ("img/channelSetOpen.png" shown when selected, under
    // "img/channelSetClose.png").
    bool init() override;
    // When selected the selected image, then the background image over it, then the text, all
    // in the button's colour.
    void draw() override;
    void registerWithTouchDispatcher() override;
    // A touch that begins and ends inside without moving flips the state and is claimed.
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;

    virtual SCRadioButtonDelegate* getDelegate() { return delegate; }
    // Not retained.
    virtual void setDelegate(SCRadioButtonDelegate* d) { delegate = d; }

    // Image files by path; one that cannot be loaded leaves no image. Each ends with
    // setContentSizeEx.
    void setBackgroundImage(const char* file);
    void setSelectedImage(const char* file);
    // Both images from UI names, as the group swaps them.
    void setImageNames(const char* background, const char* selected);
    // The size of the images and the text; a size set through setContentSize holds until the
    // next image or text change.
    void setContentSizeEx();
    // Replaces the text (a null text is ignored) and the colour of images and text alike.
    void setDescribe(const char* text, const char* font, float size, const core2d::ccColor4B& color);
    SCString getDescribe() { return SCString(look.getDescribe()); }

    bool isSelect() { return selected; }
    // Silent.
    void setSelect(bool on) { selected = on; }
    // Sets the state, then tells the delegate which way it went.
    void onSelect(bool on);

private:
    SCRadioButtonDelegate* delegate = nullptr;  // not retained
    core2d::ccColor4B color = {255, 255, 255, 255};
    SCToggleLook look;
    bool pressed = false;
    bool selected = false;
};

}  // namespace VIZeridu
