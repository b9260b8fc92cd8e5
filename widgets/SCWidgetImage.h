// How widgets get their pictures: a UI image name resolved with the UI resource lookup and
// loaded through the texture cache with linear filtering, and the textured tiles that show a
// rectangle of it. Widget geometry is in points; tiles work in pixels (points x the content
// scale factor).
#pragma once

#include "CCGeometry.h"
#include "CCRefPtr.h"
#include "ccTypes.h"

namespace core2d {
class CCTexture2D;
}

namespace VIZeridu {

class SCTile;

// The cached texture of a UI image name (or of an absolute path the lookup gave already), or
// null for a null name or a file that is missing or does not load. The cache holds the texture; the caller does not release it.
core2d::CCTexture2D* loadWidgetTexture(const char* name);
// The same for a path that is already resolved (or a name the resource lookup resolves).
core2d::CCTexture2D* loadImageTexture(const char* path);

// A new texture of the text rendered with the font, with linear filtering, held by nothing but
// the returned holder; empty for null text or text that does not render.
core2d::CCRefPtr<core2d::CCTexture2D> newTextTexture(const char* text, const char* fontName, float fontSize);

// The whole texture in points.
core2d::CCRect wholeTextureRect(core2d::CCTexture2D* texture);

// The director's content scale factor, and points turned into pixels with it.
float widgetContentScale();
core2d::CCRect toPixels(const core2d::CCRect& points);
core2d::CCSize toPixels(const core2d::CCSize& points);

// Where a nine-patch skin goes for a widget of size (points): (0, height, width, height) in
// pixels, the top edge given first.
core2d::CCRect skinTargetRect(const core2d::CCSize& size);

// A new tile (held by nothing but the returned holder) showing rect (points) of the texture at
// the canvas' top-left corner, on a canvas of rect's size.
core2d::CCRefPtr<SCTile> newWidgetTile(core2d::CCTexture2D* texture, const core2d::CCRect& rect);
// Gives a tile the look newWidgetTile would give it for another rectangle of its texture.
void recutWidgetTile(SCTile* tile, const core2d::CCRect& rect);

// A new tile (held by nothing but the returned holder) showing the whole of the text rendered
// with the font at the canvas' top-left corner, in the colour; its canvas is left to the caller.
// Empty for null text or text that does not render.
core2d::CCRefPtr<SCTile> newTextTile(const char* text, const char* fontName, float fontSize,
                                     const core2d::ccColor4B& colour);

}  // namespace VIZeridu
