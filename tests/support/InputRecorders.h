// Stand-ins for what the view feeds in input tests: a touch delegate that records every touch
// it is handed, and a text field that always takes the keyboard and records what it is sent.
#pragma once

#include <string>
#include <vector>

#include "CCIMEDelegate.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "EGLTouchDelegate.h"

namespace vqtest {

// One touch as the delegate saw it.
struct SeenTouch {
    char phase;  // b, m, e, c: began, moved, ended, cancelled
    int id;
    float x, y, prevX, prevY;  // in the view, now and before
    unsigned int refs;  // the touch's references while the callback runs
};

class RecordingTouchDelegate : public core2d::EGLTouchDelegate {
public:
    std::vector<SeenTouch> seen;
    void touchesBegan(core2d::CCSet* s, core2d::CCEvent*) override { record('b', s); }
    void touchesMoved(core2d::CCSet* s, core2d::CCEvent*) override { record('m', s); }
    void touchesEnded(core2d::CCSet* s, core2d::CCEvent*) override { record('e', s); }
    void touchesCancelled(core2d::CCSet* s, core2d::CCEvent*) override { record('c', s); }

private:
    void record(char phase, core2d::CCSet* s)
    {
        for (core2d::CCObject* o : *s) {
            core2d::CCTouch* t = static_cast<core2d::CCTouch*>(o);
            const core2d::CCPoint p = t->locationInView();
            const core2d::CCPoint q = t->previousLocationInView();
            seen.push_back({phase, t->id(), p.x, p.y, q.x, q.y, t->retainCount()});
        }
    }
};

class RecordingTextField : public core2d::CCIMEDelegate {
public:
    std::string text;
    int deletes = 0;

protected:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(const char* t, int len) override { text.append(t, len); }
    void deleteBackward() override { ++deletes; }
};

}  // namespace vqtest
