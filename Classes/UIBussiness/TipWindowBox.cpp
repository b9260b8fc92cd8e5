// The boxed face of the tip window: a markup text in a nine-patch frame, a title above it and
// a centred button or a two-column grid of buttons below it. Lengths are points unless they go
// through the UI scale s (design units).
#include <algorithm>
#include <cmath>
#include <string>

#include "CCDirector.h"
#include "CCRefPtr.h"
#include "GlobalFunctionColours.h"
#include "GlobalFunctionPictures.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "ParsedNode.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCTextBox.h"
#include "TextParser.h"
#include "TipWindow.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCString;

namespace {

const ccColor4B kButtonTitleColour = {253, 230, 171, 255};
const char* const kFrameImage = "common/UIResource_HD/kernal/2589.pn";
const char* const kFrameRects = "common/UIResource_HD/kernal/2589.txt";
// A piece of the text counts one line more for every this many bytes.
constexpr size_t kBytesPerLine = 24;
// Cap on textHeight in points; setContent clips its line estimate here before sizing the box.
constexpr int kMaxTextHeight = 220;

// Pieces of markup that show nothing: an empty line, a blank, a bare colour code.
bool showsNothing(const std::string& piece)
{
    // Only exact matches are dropped: "*9 " or "**" still count as text and add at least one line.
    return piece.empty() || piece == " " || piece == "*" || piece == "*9";
}

// A list button: skin type 1 of w x h design units with the label in the tip's button font.
SCButton* listButton(const char* label, float w, float h, int tag)
{
    // Returns null when the button cannot be made; every caller then skips that button.
    SCButton* button = SCButton::button(1);
    if (!button)
        return nullptr;
    button->setTitle(label ? label : "", getDefaultFontName(), getFontSize(15), kButtonTitleColour);
    setNodeContentSize(button, CCSize(w, h));
    button->setTag(tag);
    return button;
}

}  // namespace

// Autoreleased before init, so a window whose init fails is left to the pool and the caller only
// sees null.
TipWindow* TipWindow::newWindow()
{
    auto* tip = new TipWindow();
    tip->autorelease();
    return tip->init() ? tip : nullptr;
}

bool TipWindow::init()
{
    if (!SCDragNode::init())
        return false;
    setFrameType(FrameTip);
    setFrameVisibled(true);
    setTouchEnabled(true);
    // textHeight is still 0 here, so a fresh window has no height until setContent or setBtnList
    // grows it.
    setContentSize(CCSize(130 * uiScale().x, static_cast<float>(textHeight)));
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    setPosition(CCPoint(win.width / 2, win.height / 2));
    return true;
}

// Worked example at scale 1: "Hello_ _world" keeps "Hello_world" and counts 2 lines, giving
// (2+1)*10 = 30 points of text height; a 50-byte piece alone counts 1 + 50/24 = 3 lines.
void TipWindow::setContent(const char* text)
{
    if (!text)
        return;
    const CCPoint s = uiScale();
    std::string kept;
    size_t lines = 0;
    for (const auto& piece : SCString(text).split(SCString("_"))) {
        const std::string& p = piece.second.str();
        if (showsNothing(p))
            continue;
        // Kept pieces are joined again by "_" with no separator before the first, so dropped
        // pieces leave no empty lines behind.
        kept += kept.empty() ? p : "_" + p;
        lines += 1 + p.size() / kBytesPerLine;
    }

    // The old box and its frame give way to the new ones.
    if (contentBox) {
        // Without this removal each call would stack another box and frame on the window.
        contentBox->removeAllChildrenWithCleanup(true);
        contentBox->removeFromParentAndCleanup(true);
        contentBox = nullptr;
    }
    if (frameNode) {
        frameNode->removeFromParentAndCleanup(true);
        frameNode = nullptr;
    }

    const double height = static_cast<double>(lines + 1) * 10 * s.y;
    // The estimate is clipped: 25 lines at scale 1 give 260 and become 220.
    textHeight = height >= kMaxTextHeight ? kMaxTextHeight : static_cast<int>(height);
    const float w = getContentSize().width;
    // A window narrower than its margins still gets a box, one point wide.
    const unsigned boxWidth = w > 21 ? static_cast<unsigned>(w - 20) : 1u;
    VIZeridu::SCTextBox* box = VIZeridu::SCTextBox::boxWithWidthHeightFont(
        boxWidth, static_cast<unsigned>(textHeight + 10), getDefaultFontName(), getFontSize(10));
    if (!box)
        return;
    box->setParserDelegate(TextParser::getSingleton());
    box->setScrollHorizontal(false);
    // textMargin is still 10 unless setBtnList ran first; a later setBtnList moves the box again
    // through placeContent.
    box->setPosition(CCPoint(10 * s.x, static_cast<float>(textMargin)));
    box->addText(kept.c_str(), colorWhite());
    const CCSize boxSize = box->getobContentSize();
    // The width grows from the current width, so each further call also widens the next box by 10
    // design units; the height is the box's real height plus 30 design units.
    setContentSize(CCSize(w + 10 * s.x, boxSize.height + 30 * s.y));

    VIZeridu::SCDragNode* frame = VIZeridu::SCDragNode::node();
    if (frame) {
        // The frame sits a little below and to the left of the box and is slightly larger, so it
        // borders the box.
        frame->setPosition(CCPoint(box->getPosition().x - 5 * s.y, box->getPosition().y - 2 * s.y));
        frame->setContentSize(CCSize(boxSize.width + 5 * s.x, boxSize.height + 4 * s.y));
        const SCString image = resPath(nullptr, kFrameImage);
        const SCString rects = resPath(nullptr, kFrameRects);
        // When either resource cannot be resolved the frame node is still added, only without the
        // nine-patch set on it.
        if (!image.isEmpty() && !rects.isEmpty()) {
            frame->setFrameWithFile(image.getData(), rects.getData());
            frame->setFrameVisibled(true);
        }
        // The frame is added before the box, so the box draws over it.
        addChild(frame);
        frameNode = frame;
    }
    addChild(box);
    contentBox = box;
}

// The title is placed against the size before it grows: 20 design units above the top of the text
// box plus half its own height, because it is centred on its anchor. Without a text box it keeps
// its default position.
void TipWindow::setTitle(const char* title, bool centred)
{
    if (!title)
        return;
    ParsedNode* node = getItemTextNode(title, 0, 13);
    if (!node)
        return;
    const CCPoint s = uiScale();
    const CCSize size = getContentSize();
    const float titleHeight = node->getContentSize().height;
    // The window's height grows by the title height plus 3 design units.
    setContentSize(CCSize(size.width, size.height + titleHeight + 3 * s.y));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    if (contentBox) {
        const float x = size.width / 2 - (centred ? 1 : 20) * s.x;
        const float y = contentBox->getPosition().y + contentBox->getobContentSize().height + 20 * s.y + titleHeight / 2;
        node->setPosition(CCPoint(x, y));
    }
    addChild(node);
}

void TipWindow::setBtnList(const char** labels, int count)
{
    if (count < 1)
        return;
    if (count > 1) {
        // Labels are copied up to kMaxListButtons; a non-null label array must hold that many
        // entries.
        count = std::min(count, kMaxListButtons);
        std::vector<SCString> texts;
        for (int i = 0; i < count; ++i)
            texts.emplace_back(labels && labels[i] ? labels[i] : "");
        setBtnList(texts, count);
        return;
    }
    // A lone button is 60 x 26 design units with tag 0, the index its press reports.
    SCButton* button = listButton(labels ? labels[0] : nullptr, 60, 26, 0);
    if (!button)
        return;
    const CCPoint s = uiScale();
    const float w = getContentSize().width;
    button->setAnchorPoint(CCPoint(0.5f, 0));
    // Anchored at its bottom centre, 3 design units above the window's bottom.
    button->setPosition(CCPoint(w / 2, 3 * s.y));
    button->setSelectorOnButtonClicked(this, callfuncN_selector(TipWindow::onClickedBtn));
    // The text then starts above the button: at scale 1 a 26-point button gives a margin of 31,
    // and the window becomes 31 + textHeight + 30 points tall.
    textMargin = static_cast<int>(button->getContentSize().height + 5 * s.y);
    setContentSize(CCSize(w, textMargin + textHeight + 30 * s.y));
    addChild(button);
    // Moves an existing text box to the new margin; when no text has been set yet, a later
    // setContent reads textMargin itself.
    placeContent();
}

void TipWindow::setBtnList(const std::vector<SCString>& labels, int count)
{
    if (count < 1)
        return;
    count = std::min(count, kMaxListButtons);
    const CCPoint s = uiScale();
    const float w = getContentSize().width;
    // Worked example, 5 buttons: 3 rows. row starts at 3 and drops on each even index after 0, so
    // indices 0 and 1 sit on row 3, 2 and 3 on row 2, and 4 alone on row 1.
    const int rows = (count + 1) / 2;
    int row = rows;
    for (int i = 0; i < count; ++i) {
        const char* label = static_cast<size_t>(i) < labels.size() ? labels[static_cast<size_t>(i)].getData() : "";
        SCButton* button = listButton(label, 56, 30, i);
        if (!button)
            continue;
        const CCSize b = button->getContentSize();
        button->setAnchorPoint(CCPoint(0, 1));
        if (i % 2 == 0 && i != 0)
            --row;
        // Even indices end 9 design units left of the centre line and odd ones start 9 right of
        // it, leaving an 18-unit gap.
        const float x = i % 2 ? w / 2 + 9 * s.x : w / 2 - b.width - 9 * s.x;
        // With a top-left anchor the y is the button's top: 30-point buttons at scale 1 put row 1
        // at 35 (bottom at 5) and row 3 at 95.
        button->setPosition(CCPoint(x, row * b.height + 5 * s.y));
        if (i == 0) {
            // Margin and window height are set once, from the first button's height: 3 rows of 30
            // points at scale 1 give a margin of 100.
            textMargin = static_cast<int>(rows * b.height + 10 * s.y);
            setContentSize(CCSize(w, textMargin + textHeight + 30 * s.y));
        }
        button->setSelectorOnButtonClicked(this, callfuncN_selector(TipWindow::onClickedBtn));
        addChild(button);
    }
    placeContent();
}

// Worked example: "A_B_C" with count 5 makes 3 buttons and with count 2 makes A and B; a null text
// makes none, because the grid returns on a count below 1.
void TipWindow::setBtnList(const char* labels, int count)
{
    if (count < 1)
        return;
    count = std::min(count, kMaxListButtons);
    std::vector<SCString> texts;
    if (labels) {
        for (auto& piece : SCString(labels).split(SCString("_"))) {
            if (static_cast<int>(texts.size()) == count)
                break;
            texts.push_back(std::move(piece.second));
        }
    }
    // Asked for more buttons than the text names: the buttons it names, no blank ones.
    setBtnList(texts, static_cast<int>(texts.size()));
}

void TipWindow::placeContent()
{
    // Does nothing before the first setContent; the frame follows the box so the two stay
    // together.
    if (!contentBox)
        return;
    contentBox->setPosition(CCPoint(10 * uiScale().x, static_cast<float>(textMargin)));
    if (frameNode)
        frameNode->setPosition(CCPoint(contentBox->getPosition().x - 5, contentBox->getPosition().y - 2));
}

void TipWindow::onClickedBtn(CCNode* button)
{
    if (!button)
        return;
    // The index is the button's tag, set to its list position when the button was made.
    const int index = button->getTag();
    // The handlers may take the window away; it answers once.
    const CCRefPtr<TipWindow> keepAlive(this);
    // The script handler hears first, then the native target. The native pair is cleared before
    // its call, so a second press cannot answer again.
    callScript(luaReturnHandler, index);
    CCObject* target = returnTarget;
    const SEL_CallFuncN selector = returnSelector;
    returnTarget = nullptr;
    returnSelector = nullptr;
    if (target && selector) {
        // The answer goes into the tag only when a native target will read it.
        setTag(index);
        (target->*selector)(this);
    }
    // The window closes itself after answering, unless the handlers have already taken it off.
    if (getParent())
        removeFromParentAndCleanup(true);
}
