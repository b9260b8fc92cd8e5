// Loading of UI layout files and node-ID paths: the tags of the nodes from the first node below
// the running scene's UI node down to a node, in decimal, joined by "-" (for example 1200-3-17).
//
// Only the node-ID paths are here so far; the layout file reader is not built yet, so every
// getUIWithFile answers null, as for a file that is not there.
#pragma once

#include <vector>

#include "SCString.h"

namespace core2d {
class CCNode;
}  // namespace core2d

namespace VIZeridu {
class SCNode;
}  // namespace VIZeridu

class UIEditorParser {
public:
    static UIEditorParser* getSingleton();

    // The layout of a set and number, the main layout of a set, a layout file by name: null.
    VIZeridu::SCNode* getUIWithFile(int set, int layout);
    VIZeridu::SCNode* getUIWithFile(int set);
    VIZeridu::SCNode* getUIWithFile(const char* name);

    // The node at the path under the running scene's UI node; null when no scene runs or a
    // step is missing.
    core2d::CCNode* getNodeByID(const char* path);
    // The node at the path under parent; the empty path gives parent itself.
    core2d::CCNode* getNodeByID(const char* path, core2d::CCNode* parent);
    // Appends the tags of the path: pieces between runs of "-", each read as a decimal number.
    void parserIDString(const char* path, std::vector<int>& tags);
    // The node's path; empty for null.
    VIZeridu::SCString getIDList(core2d::CCNode* node);

private:
    UIEditorParser() = default;
};
