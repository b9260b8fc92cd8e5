// Painting a picture over a box as the device does, for buttons' backgrounds and image views:
// the caps of a stretchable picture keep their size, its edges and middle stretch.
#pragma once

#include <cairo.h>

#include "OVUIImage.h"

namespace ovui {

// The picture over a width x height box (points) at the context's origin.
void paintStretched(cairo_t* cr, const Image& image, double width, double height);

}  // namespace ovui
