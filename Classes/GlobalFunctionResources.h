// Resource names: where a file of the game resolves (the writable folder before the bundle),
// and the names of icons and faces.
#pragma once

#include "SCString.h"

namespace VIZeridu {
class SCImage;
}  // namespace VIZeridu

// Scripts call this `_RES`. The path of the first existing file among
// "common/UIResource_HD/" + name, "common/" + name and name itself (each in the writable
// folder before the bundle); empty when none exists or the name is null. The first argument
// is not read.
VIZeridu::SCString resPath(const char* unused, const char* name);
// The writable resource root; valid while the root is unchanged.
const char* getWrfilePath();
const char* getFileRES();
// "item/<id>.png" or "icon/<id>.png", not resolved.
VIZeridu::SCString getImgIconPagth(int id, bool item);
// resPath of "faceicon/<id>.png".
VIZeridu::SCString getFaceImagePath(unsigned int id);
// An image widget of that face; null when the file does not exist.
VIZeridu::SCImage* getFaceImg(unsigned int id);
const char* getFacePathById(int id);
const char* getAppName();
int getAppType();
