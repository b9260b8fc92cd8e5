// A slider: a track, a fill stretched behind a draggable thumb, and a value that scripts read
// and keep in a small file (the game's volume settings). The value runs from 0 to 2 on screens
// of UI scale 1 and from 0 to 1 on the larger classes.
#pragma once

#include "SCNode.h"

namespace VIZeridu {

class SCImage;

class SCScrollProgressBar : public SCNode {
public:
    SCScrollProgressBar() = default;
    ~SCScrollProgressBar() override;

    // Null when the track or the thumb is missing or a name does not resolve.
    static SCScrollProgressBar* progressBarWithImage(const char* track, const char* fill, const char* thumb);

    void onExit() override;
    void registerWithTouchDispatcher() override;
    // Touches on the thumb drag it; a tap beside it makes the thumb jump to where it began.
    // The move-end handler hears of every press that ends on the bar.
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesCancelled(core2d::CCSet* touches, core2d::CCEvent* event) override;

    virtual bool getScrollHorizontal() { return horizontal; }
    virtual void setScrollHorizontal(bool on) { horizontal = on; }
    virtual const core2d::CCPoint& getOffset() { return offset; }
    // Places the thumb at -p.x, held to the track's ends, and sets the value and the fill from
    // where it lands.
    virtual void setOffset(const core2d::CCPoint& p);
    // The track's size becomes the bar's; a missing fill image is tolerated.
    virtual bool initBarWithImage(const char* track, const char* fill, const char* thumb);

    // Writes x to the value file (one big-endian int32, x x 10) and moves the thumb to it.
    void setValue(float x, const char* filePath);
    // Writes the current value to the value file and returns it; 0 for a bar without images.
    float getValue(const char* filePath);
    void luaMoveEnd(int handler) { moveEndHandler = handler; }

private:
    bool hasParts() const { return track && thumb; }
    // The end of a press on the bar: a tap beside the thumb moves it there. False when no
    // press was under way.
    bool finishPress(core2d::CCSet* touches);

    bool horizontal = true;
    core2d::CCPoint offset;     // x: the last x given to setOffset; y: half the track height
    core2d::CCPoint lastTouch;  // node space
    bool pressed = false;
    bool onThumb = false;
    core2d::CCPoint step;       // what the next setOffset adds to the offset
    SCImage* track = nullptr;   // children
    SCImage* thumb = nullptr;
    SCImage* fill = nullptr;
    float value = 0;
    int moveEndHandler = 0;
};

}  // namespace VIZeridu
