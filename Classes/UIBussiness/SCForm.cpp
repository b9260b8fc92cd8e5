/*
 * Builds a grid of rows × columns cells framed by border lines five units wide and four corner
 * pieces, then fills single cells with markup or a text box. Sizes are kept in design units and
 * scaled by gUIScale when placed. Each cell is the child tagged column + row × columns, using the
 * column count given at init, with row 0 drawn at the top. setText replaces whatever child holds
 * that tag, and getText reads the same child back.
 */
#include "SCForm.h"

#include "CCDirector.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "ParsedNode.h"
#include "SCDevice.h"
#include "SCImage.h"
#include "SCTextBox.h"
#include "TextParser.h"

using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;

namespace VIZeridu {

namespace {

// A border piece; null (and the building stops) when the image does not resolve.
SCImage* borderPiece(const char* name, const CCRect* rect)
{
    // The path is resolved only to check that the image exists; the image itself is made from the
    // bare name.
    if (resPath(nullptr, name).length() == 0)
        return nullptr;
    return rect ? SCImage::imageWithFile(name, *rect) : SCImage::imageWithFile(name);
}

}  // namespace

SCForm* SCForm::formWithRowAndCol(int rows, int columns, int cellWidth, int cellHeight)
{
    // The result of init is ignored, so a form is returned even when the base init fails or a
    // border image is missing.
    auto* form = new SCForm();
    form->autorelease();
    form->initWithRowAndCol(rows, columns, cellWidth, cellHeight);
    return form;
}

bool SCForm::initWithRowAndCol(int rowCount, int columnCount, int width, int height)
{
    if (!SCNode::init())
        return false;
    rows = rowCount;
    columns = columnCount;
    cellWidth = width;
    cellHeight = height;
    const CCPoint s = gUIScale();
    // The smallest device type keeps 12 points. Other devices scale 12 by the content scale factor
    // and the horizontal UI scale, dropping the fraction: a factor of 2 with s.x of 1.5 gives 36.
    if (currentDeviceType() == SC_DEVICE_TYPE_MIN)
        cellFontSize = 12;
    else
        cellFontSize = static_cast<float>(
            static_cast<int>(core2d::CCDirector::sharedDirector()->getContentScaleFactor() * 12 * s.x));
    // Each column takes its cell plus one line, and one more line closes the far side: 3 columns
    // of 100 units give 3 × 105 + 5 = 320.
    const float w = static_cast<float>(columns * (cellWidth + kLine) + kLine);
    const float h = static_cast<float>(rows * (cellHeight + kLine) + kLine);
    setContentSize(CCSize(w * s.x, h * s.y));

    const CCRect across(0, 0, static_cast<float>(columns * (cellWidth + kLine)) * s.x, kLine * s.y);
    // There are rows + 1 horizontal lines, one below each row plus one closing the top. Each
    // starts at x = kLine and spans all columns, and line i sits at i × (cellHeight + kLine).
    for (int i = 0; i <= rows; ++i) {
        SCImage* line = borderPiece("img/img5053.png", &across);
        // A missing image stops the frame where it is, and init still returns true with the pieces
        // added so far.
        if (!line)
            return true;
        line->setPosition(CCPoint(kLine * s.x, static_cast<float>(i * (cellHeight + kLine)) * s.y));
        addChild(line);
    }
    const CCRect down(0, 0, kLine * s.x, static_cast<float>(rows * (cellHeight + kLine)) * s.y);
    // There are columns + 1 vertical lines, each rising from y = kLine over all rows.
    for (int j = 0; j <= columns; ++j) {
        SCImage* line = borderPiece("img/img5052.png", &down);
        if (!line)
            return true;
        line->setPosition(CCPoint(static_cast<float>(j * (cellWidth + kLine)) * s.x, kLine * s.y));
        addChild(line);
    }
    const CCSize size = getContentSize();
    const struct {
        const char* image;
        CCPoint anchor;
        CCPoint position;
    } corners[] = {{"img/img5054.png", CCPoint(0, 1), CCPoint(0, size.height)},
                   {"img/img5055.png", CCPoint(1, 1), CCPoint(size.width, size.height)},
                   {"img/img5056.png", CCPoint(1, 0), CCPoint(size.width, 0)},
                   {"img/img5057.png", CCPoint(0, 0), CCPoint(0, 0)}};
    // Each corner piece is anchored on its own matching corner, so it sits flush in that corner of
    // the form.
    for (const auto& corner : corners) {
        SCImage* piece = borderPiece(corner.image, nullptr);
        if (!piece)
            return true;
        piece->setAnchorPoint(corner.anchor);
        piece->setPosition(corner.position);
        addChild(piece);
    }
    return true;
}

void SCForm::setText(const char* text, int row, int column)
{
    // With 3 columns, row 1 column 2 is tag 5. Removing the old child first keeps one child per
    // cell.
    const int tag = column + row * columns;
    removeChildByTag(tag, true);
    const CCPoint s = gUIScale();
    const int x = column * (cellWidth + kLine) + cellWidth / 2;
    // y counts from the bottom, so row 0 lands in the top row. With 2 rows of height 40, row 0
    // centres at 45 + 20 = 65 and row 1 at 20.
    const int y = (rows - 1 - row) * (cellHeight + kLine) + cellHeight / 2;
    // Markup is centred on the cell but shifted one line width right and up, while the text box
    // below is not shifted.
    if (ParsedNode* markup = ParsedNode::getParsedNode(text, 0, 12)) {
        markup->setTag(tag);
        markup->setAnchorPoint(CCPoint(0.5f, 0.5f));
        markup->setPosition(CCPoint(static_cast<float>(x + kLine) * s.x, static_cast<float>(y + kLine) * s.y));
        addChild(markup);
        return;
    }
    // When no markup node is made, an empty zero-sized text box with scrolling off takes the cell;
    // the text is not passed to it.
    SCTextBox* box = SCTextBox::boxWithWidthHeightFont(0, 0, "MarkerFelt-Wide", cellFontSize);
    if (!box)
        return;
    box->setScrollHorizontal(false);
    box->setScrollVertical(false);
    box->setParserDelegate(TextParser::getSingleton());
    box->setTag(tag);
    box->setAnchorPoint(CCPoint(0.5f, 0.5f));
    box->setPosition(CCPoint(static_cast<float>(x) * s.x, static_cast<float>(y) * s.y));
    addChild(box);
}

const char* SCForm::getText(int row, int column)
{
    SCNode* cell = dynamic_cast<SCNode*>(getChildByTag(column + row * columns));
    // A markup cell holds no text copy: only a text box is read as one.
    if (!cell || !cell->isKindOfClass(&SCTextBox::classSCTextBox))
        return nullptr;
    return static_cast<SCTextBox*>(cell)->getText();
}

}  // namespace VIZeridu
