// What scripts use to load UI layout files and to find nodes by node-ID path (see
// UIEditorParser): static functions only.
#pragma once

#include "SCString.h"

namespace core2d {
class CCNode;
}  // namespace core2d

namespace VIZeridu {
class SCNode;
}  // namespace VIZeridu

class SCFunction {
public:
    static VIZeridu::SCNode* getUiByName(const char* name);
    static VIZeridu::SCNode* getUiById(int set);
    static VIZeridu::SCNode* getUiByZipAndId(int set, int layout);
    static core2d::CCNode* getUiNodeByIdlist(const char* path);
    static core2d::CCNode* getUiNodeByIdlistAndParent(const char* path, VIZeridu::SCNode* parent);
    static VIZeridu::SCString getUiIdlist(VIZeridu::SCNode* node);
};
