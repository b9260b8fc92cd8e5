// Frame accessors and depth helpers on any view: each frame setter changes one component and
// keeps the other three; the depth helpers act on the view's superview's subviews, back to front.
#pragma once

#include "OVUIView.h"

namespace ovui {

inline float frameX(const View& v) { return v.frame().x(); }
inline float frameY(const View& v) { return v.frame().y(); }
inline float frameWidth(const View& v) { return v.frame().width(); }
inline float frameHeight(const View& v) { return v.frame().height(); }
void setFrameX(View& v, float x);
void setFrameY(View& v, float y);
void setFrameWidth(View& v, float width);
void setFrameHeight(View& v, float height);

int getSubviewIndex(const View& v);
void bringToFront(View& v);
void sendToBack(View& v);
// A view already in front (or at the back) stays where it is.
void bringOneLevelUp(View& v);
void sendOneLevelDown(View& v);
bool isInFront(const View& v);
bool isAtBack(const View& v);
void swapDepthsWithView(View& v, View& other);
inline void show(View& v) { v.setHidden(false); }
inline void hide(View& v) { v.setHidden(true); }
void removeAllSubviews(View& v);

}  // namespace ovui
