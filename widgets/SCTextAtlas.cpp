#include "SCTextAtlas.h"

#include <algorithm>
#include <utility>

#include "CCCommon.h"
#include "CCTextureAtlas.h"

using namespace core2d;

namespace VIZeridu {

namespace {
// Most chat runs are short: the atlas starts small and doubles.
constexpr unsigned int kFirstCapacity = 29;
}  // namespace

SCTextAtlas::SCTextAtlas() = default;
SCTextAtlas::~SCTextAtlas() = default;

bool SCTextAtlas::initWithString(const char* text, const char* fontName, float fontSize)
{
    if (!SCNode::init())
        return false;
    SCTexture2D* rendered = new SCTexture2D();
    const bool made = rendered->initWithTextString(text, fontName, fontSize);
    const std::vector<stStringTextureNode>& nodes = rendered->getStringNodes();
    const bool onlyLineBreaks = std::all_of(nodes.begin(), nodes.end(), [](const stStringTextureNode& node) {
        return node.isLineBreak;
    });
    // Line breaks alone render nothing but still lay out; characters without a texture (more
    // than the largest texture holds) are refused.
    CCTexture2D* texture = made ? rendered : (onlyLineBreaks ? SCTexture2D::emptyTexture() : nullptr);
    if (texture && !nodes.empty()) {
        if (made)
            texture->setAntiAliasTexParameters();
        auto quads = CCRefPtr<CCTextureAtlas>::adopt(new CCTextureAtlas());
        if (quads->initWithTexture(texture, kFirstCapacity)) {
            atlas = std::move(quads);
            records = nodes;
        }
    }
    if (!texture && !nodes.empty())
        CCLog("SCText: a run of %zu characters does not fit one texture; not shown", nodes.size());
    rendered->release();  // the atlas holds what it uses
    return atlas != nullptr;
}

bool SCTextAtlas::addQuad(const ccV3F_C4B_T2F_Quad& quad)
{
    if (!atlas)
        return false;
    const unsigned int total = atlas->getTotalQuads();
    if (total == atlas->getCapacity() && !atlas->resizeCapacity(total ? total * 2 : kFirstCapacity))
        return false;
    atlas->insertQuad(&quad, total);
    return true;
}

void SCTextAtlas::draw()
{
    if (atlas)
        atlas->drawQuads();
}

}  // namespace VIZeridu
