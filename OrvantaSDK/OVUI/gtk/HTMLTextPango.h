// The toolkit's side of an HTML body: its base style and runs as Pango attributes, for the label
// that shows it and for measuring it.
#pragma once

#include <pango/pango.h>

#include "OVHTMLText.h"

namespace ovui {

// A new attribute list (the caller unrefs it): family, size and colour over the whole text,
// then each run's weight, slant, underline and colour.
PangoAttrList* htmlTextAttributes(const OVHTMLText& text);

}  // namespace ovui
