// Loading of UI layout files and node-ID paths: the tags of the nodes from the first node below
// the running scene's UI node down to a node, in decimal, joined by "-" (for example 1200-3-17).
// Layouts come in numbered sets: layout b of set a is the file "ui/a/b.ui", found through the
// UI resource lookup; the main layout of a set has b = a.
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
    // Made on first use; purgeSingleton deletes it and the next call makes a fresh one.
    static UIEditorParser* getSingleton();
    static void purgeSingleton();

    // The top widget of a layout (autoreleased), or null when layout is 0, the file is not
    // found or it is empty.
    VIZeridu::SCNode* getUIWithFile(int set, int layout);
    // The main layout of a set; null for set 0.
    VIZeridu::SCNode* getUIWithFile(int set);
    // The layout file of that name in the writable document folder, and only there; the
    // layouts it names come from set 0. Absolute names and names with a ".." step, which
    // would leave the folder, give null.
    VIZeridu::SCNode* getUIWithFile(const char* name);

    // The node at the path under the running scene's UI node; null when no scene runs or a
    // step is missing.
    core2d::CCNode* getNodeByID(const char* path);
    // The node at the path under parent; the empty path gives parent itself.
    core2d::CCNode* getNodeByID(const char* path, core2d::CCNode* parent);
    // Appends the tags of the path: pieces between runs of "-", each read as a decimal number.
    void parserIDString(const char* path, std::vector<int>& tags);
    // The node's path; empty for null. Untagged containers inside widgets are left out, since
    // the widget around them finds their children by tag.
    VIZeridu::SCString getIDList(core2d::CCNode* node);

private:
    UIEditorParser() = default;

    static UIEditorParser* s_singleton;
};
