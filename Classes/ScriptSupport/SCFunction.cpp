/*
 * Thin static wrappers over the UIEditorParser singleton. Each one loads a layout or looks up a
 * node by node-ID path, and returns the parser's result unchanged, null included.
 */
#include "SCFunction.h"

#include "SCNode.h"
#include "UIEditorParser.h"

using VIZeridu::SCNode;

SCNode* SCFunction::getUiByName(const char* name)
{
    // The same parser call as the id forms, taking a file name instead of a set number.
    return UIEditorParser::getSingleton()->getUIWithFile(name);
}

SCNode* SCFunction::getUiById(int set)
{
    return UIEditorParser::getSingleton()->getUIWithFile(set);
}

SCNode* SCFunction::getUiByZipAndId(int set, int layout)
{
    return UIEditorParser::getSingleton()->getUIWithFile(set, layout);
}

core2d::CCNode* SCFunction::getUiNodeByIdlist(const char* path)
{
    return UIEditorParser::getSingleton()->getNodeByID(path);
}

core2d::CCNode* SCFunction::getUiNodeByIdlistAndParent(const char* path, SCNode* parent)
{
    // Looks up the path under `parent` instead of over the whole UI.
    return UIEditorParser::getSingleton()->getNodeByID(path, parent);
}

VIZeridu::SCString SCFunction::getUiIdlist(SCNode* node)
{
    return UIEditorParser::getSingleton()->getIDList(node);
}
