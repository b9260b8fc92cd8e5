// Markup of other players' chat fed arbitrary bytes: read into a rich-text control inside a
// narrow text box (through the box's parser delegate, so "_" lines are taken too), laid out as
// one row of a drag node, wrapped into lines, split and searched. Needs a GL context: a hidden
// offscreen view.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "FuzzView.h"
#include "GlobalFunction.h"
#include "SCDragNode.h"
#include "SCTextBox.h"
#include "TextParser.h"

namespace {

bool openView()
{
    if (!vqfuzz::openHiddenView())
        return false;
    core2d::CCDirector::sharedDirector()->setOpenGLView(&core2d::CCEGLView::sharedOpenGLView());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool viewOpen = openView();
    if (!viewOpen)
        return 0;

    using namespace core2d;
    // The markup functions read C texts: the bytes up to the first zero are what they see.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* markup = text.c_str();

    CCPoolManager::getInstance()->push();
    TextParser* parser = TextParser::getSingleton();
    if (VIZeridu::SCTextBox* box = VIZeridu::SCTextBox::boxWithWidthHeightFont(60, 30, "MarkerFelt-Wide", 13)) {
        box->setParserDelegate(parser);
        box->setText(markup, ccc4(255, 255, 255, 255));
        box->addLine(markup, ccc4(255, 255, 255, 255));
        box->visit();
    }
    if (VIZeridu::SCDragNode* node = VIZeridu::SCDragNode::node())
        parser->ParserForNode(node, markup, 12);
    parser->beforeSpecificSymbol(markup);
    parser->afterSpecificSymbol(markup);

    wrapStringLines(text, 1 + static_cast<int>(size % 7));
    std::vector<VIZeridu::SCString> pieces;
    splitString(markup, "_", pieces);
    const size_t half = text.size() / 2;
    strIndexOf(text.substr(0, half).c_str(), text.substr(half).c_str());
    CCPoolManager::getInstance()->pop();
    // Nothing was added to a scene: the next tick's not-added check lets the widgets go.
    CCScheduler::sharedScheduler()->tick(0);
    return 0;
}
