/*
 * Turns UI layout files into widget trees through UICreater, and converts between nodes and
 * "-"-joined tag paths under the running scene's UI node. There are two ways to load a layout: by
 * set and layout number, found through the animation helper's UI resource lookup, or by a name in
 * the document folder once staysInFolder accepts it. getNodeByID walks tags down from a parent,
 * and getIDList walks parents up to the UI node. For a node under the UI node, the path getIDList
 * gives leads getNodeByID back to it. The parser is a lazily made singleton with no state of its
 * own.
 */
#include "UIEditorParser.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "CCFileUtils.h"
#include "CCNode.h"
#include "SCAnimationHelp.h"
#include "SCBaseScene.h"
#include "SCFile.h"
#include "SCInputStream.h"
#include "SCNode.h"
#include "SCPath.h"
#include "UICreater.h"

using core2d::CCNode;
using VIZeridu::SCBaseScene;
using VIZeridu::SCNode;
using VIZeridu::SCString;

namespace {

// The running scene's UI node; null when no base scene runs.
SCNode* runningUINode()
{
    SCBaseScene* scene = SCBaseScene::getRunningScene();
    return scene ? scene->getUINode() : nullptr;
}

// Whether a relative name stays inside the folder it is appended to: not absolute and without
// a ".." step.
bool staysInFolder(const std::string& name)
{
    // An empty name or one starting with "/" never reaches the folder join.
    if (name.empty() || name[0] == '/')
        return false;
    size_t start = 0;
    // The test is "<=" so that the last segment is checked too, even when it is empty after a
    // trailing "/".
    while (start <= name.size()) {
        // find gives npos when no "/" remains, and min clamps it so the last segment ends at the
        // string's end.
        const size_t end = std::min(name.find('/', start), name.size());
        // Only a whole segment of "..", such as in "a/../b", is refused; "a..b" passes because it
        // is compared as one segment.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        // After the last segment end equals size, so start becomes size + 1 and the loop stops.
        start = end + 1;
    }
    return true;
}

}  // namespace

UIEditorParser* UIEditorParser::s_singleton = nullptr;

UIEditorParser* UIEditorParser::getSingleton()
{
    if (!s_singleton)
        s_singleton = new UIEditorParser();
    return s_singleton;
}

void UIEditorParser::purgeSingleton()
{
    delete s_singleton;
    s_singleton = nullptr;
}

SCNode* UIEditorParser::getUIWithFile(int set, int layout)
{
    // Layout 0 stands for no layout.
    if (layout == 0)
        return nullptr;
    // For example, set 3 and layout 7 give "ui/3/7.ui".
    const std::string name = "ui/" + std::to_string(set) + "/" + std::to_string(layout) + ".ui";
    SCString* path = VIZeridu::SCAnimationHelp::getSingleton()->getRealUIResourcePath(name.c_str(), true, false);
    if (!path)
        return nullptr;
    core2d::CCFileData file(path->getData(), "rb");
    // The stream takes a 32-bit size, so larger files are refused here, and the cast below cannot
    // cut the size short.
    if (!file.getBuffer() || file.getSize() == 0 || file.getSize() > UINT32_MAX)
        return nullptr;
    VIZeridu::SCInputStream stream(file.getBuffer(), static_cast<uint32_t>(file.getSize()));
    UICreater creater;
    // Passing set makes the layouts named inside the file resolve in the same set.
    return creater.createUI(stream, set);
}

SCNode* UIEditorParser::getUIWithFile(int set)
{
    return set == 0 ? nullptr : getUIWithFile(set, set);
}

SCNode* UIEditorParser::getUIWithFile(const char* name)
{
    if (!name || !staysInFolder(name))
        return nullptr;
    // staysInFolder has already kept the name from leaving the document folder.
    const SCString path = VIZeridu::SCPath::getSingleton()->getDocumentPath() + name;
    if (!VIZeridu::SCFile::isFileExists(path))
        return nullptr;
    VIZeridu::SCInputStream stream(path);
    UICreater creater;
    // Set 0 is used because a document-folder layout has no set of its own.
    return creater.createUI(stream, 0);
}

CCNode* UIEditorParser::getNodeByID(const char* path)
{
    // With no running scene the parent is null, and the overload below gives null.
    return getNodeByID(path, runningUINode());
}

CCNode* UIEditorParser::getNodeByID(const char* path, CCNode* parent)
{
    if (!parent)
        return nullptr;
    std::vector<int> tags;
    // An empty path leaves tags empty, so the loop is skipped and parent itself comes back.
    parserIDString(path, tags);
    CCNode* node = parent;
    for (int tag : tags) {
        // Widgets that keep their children in a container answer for them.
        if (SCNode* widget = dynamic_cast<SCNode*>(node))
            node = widget->getChildByTag(tag);
        else
            node = tag == core2d::kCCNodeTagInvalid ? nullptr : node->getChildByTag(tag);
        // A missing step ends the walk at once; no partial node is returned.
        if (!node)
            return nullptr;
    }
    return node;
}

void UIEditorParser::parserIDString(const char* path, std::vector<int>& tags)
{
    if (!path)
        return;
    // For example, "1200-3-17" appends 1200, 3 and 17 after any tags already in the vector.
    for (const auto& piece : SCString(path).split("-", true))
        tags.push_back(int(piece.second));
}

SCString UIEditorParser::getIDList(CCNode* node)
{
    SCString path;
    // A null node or no running scene gives the empty path.
    SCNode* uiNode = node ? runningUINode() : nullptr;
    if (!uiNode)
        return path;
    // The UI node's own tag is never part of the path. A node outside the UI node's tree is walked
    // up to the root.
    for (bool first = true; node && node != uiNode; node = node->getParent()) {
        // Containers inside a widget (a scroll box's content layer) carry no tag: the widget
        // answers for their children, so the path goes straight from it to them.
        if (!first && node->getTag() == core2d::kCCNodeTagInvalid)
            continue;
        // Each step is prepended. For example, tags 17, 3 and 1200 from the node upward build
        // "17", then "3-17", then "1200-3-17".
        SCString step(node->getTag());
        if (!first)
            step += "-";
        step += path;
        path = step;
        first = false;
    }
    return path;
}
