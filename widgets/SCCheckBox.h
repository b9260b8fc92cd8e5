// A two-state box drawn from a background image and a selected image, with an optional
// describing text to its right; a tap toggles it and tells a native target and the scripts.
#pragma once

#include "SCNode.h"
#include "SCString.h"
#include "SCToggleLook.h"

namespace VIZeridu {

class SCCheckBox : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCCheckBox)

public:
    SCCheckBox() = default;
    ~SCCheckBox() override;

    static SCCheckBox* box();
    // box(), then setDescribe.
    static SCCheckBox* boxWithDescribe(const char* text, const char* font, float size, const core2d::ccColor4B& color);

    // Touches on and the default images ("img/channelSetClose.png" under "img/channelSetOpen.png").
    bool init() override;
    // The size given is ignored: the box is as wide as its image and text together and as
    // high as its image.
    void setContentSize(const core2d::CCSize& size) override;
    void draw() override;
    void registerWithTouchDispatcher() override;
    // A touch that begins and ends inside without moving toggles the box and is claimed.
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;

    // Image files by path; one that cannot be loaded leaves no image.
    void setBackgroundImage(const char* file);
    void setSelectedImage(const char* file);
    // Nothing changes for a null text or the text already shown (not even the colour).
    void setDescribe(const char* text, const char* font, float size, const core2d::ccColor4B& color);
    SCString getDescribe() { return SCString(look.getDescribe()); }

    bool isSelect() { return selected; }
    // Silent.
    void setSelect(bool on) { selected = on; }
    // Sets the state, then tells the click target and the script handler (tag, 1 or 0).
    void onSelect(bool on);

    // The target is not retained.
    void setSelectorOnButtonClicked(core2d::CCObject* target, core2d::SEL_CallFuncN selector);
    void luaSetSelectorOnButtonClicked(int handler) { luaClicked = handler; }

private:
    core2d::CCObject* clickTarget = nullptr;  // not retained
    core2d::SEL_CallFuncN clickSelector = nullptr;
    core2d::ccColor4B describeColor = {255, 255, 255, 255};
    SCToggleLook look;
    bool pressed = false;  // a touch began inside and has not moved
    bool selected = false;
    int luaClicked = 0;
};

}  // namespace VIZeridu
