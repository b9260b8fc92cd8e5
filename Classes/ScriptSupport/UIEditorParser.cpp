#include "UIEditorParser.h"

#include "CCNode.h"
#include "SCBaseScene.h"
#include "SCNode.h"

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

}  // namespace

UIEditorParser* UIEditorParser::getSingleton()
{
    static UIEditorParser s_parser;
    return &s_parser;
}

SCNode* UIEditorParser::getUIWithFile(int, int)
{
    return nullptr;
}

SCNode* UIEditorParser::getUIWithFile(int)
{
    return nullptr;
}

SCNode* UIEditorParser::getUIWithFile(const char*)
{
    return nullptr;
}

CCNode* UIEditorParser::getNodeByID(const char* path)
{
    return getNodeByID(path, runningUINode());
}

CCNode* UIEditorParser::getNodeByID(const char* path, CCNode* parent)
{
    if (!parent)
        return nullptr;
    std::vector<int> tags;
    parserIDString(path, tags);
    CCNode* node = parent;
    for (int tag : tags) {
        // Widgets that keep their children in a container answer for them.
        if (SCNode* widget = dynamic_cast<SCNode*>(node))
            node = widget->getChildByTag(tag);
        else
            node = tag == core2d::kCCNodeTagInvalid ? nullptr : node->getChildByTag(tag);
        if (!node)
            return nullptr;
    }
    return node;
}

void UIEditorParser::parserIDString(const char* path, std::vector<int>& tags)
{
    if (!path)
        return;
    for (const auto& piece : SCString(path).split("-", true))
        tags.push_back(int(piece.second));
}

SCString UIEditorParser::getIDList(CCNode* node)
{
    SCString path;
    SCNode* uiNode = node ? runningUINode() : nullptr;
    if (!uiNode)
        return path;
    for (bool first = true; node && node != uiNode; node = node->getParent(), first = false) {
        SCString step(node->getTag());
        if (!first)
            step += "-";
        step += path;
        path = step;
    }
    return path;
}
