// One text run of a rich-text control: the run's characters rendered glyph by glyph into one
// texture, and the quads that show them where the control laid them out. The control draws
// its runs itself; a run never becomes a child node.
#pragma once

#include <vector>

#include "CCRefPtr.h"
#include "SCNode.h"
#include "SCTexture2D.h"
#include "ccVertexTypes.h"

namespace core2d {
class CCTextureAtlas;
}

namespace VIZeridu {

class SCTextAtlas : public SCNode {
public:
    SCTextAtlas();
    ~SCTextAtlas() override;

    // Renders the text; false (and nothing kept) when it gives no record at all or no texture.
    bool initWithString(const char* text, const char* fontName, float fontSize);

    // One record per character of the text, in text order.
    const std::vector<stStringTextureNode>& getRecords() const { return records; }
    core2d::CCTextureAtlas* getAtlas() const { return atlas; }
    // Appends a quad, doubling the atlas when it is full; false when memory runs out.
    bool addQuad(const core2d::ccV3F_C4B_T2F_Quad& quad);

    void draw() override;

private:
    std::vector<stStringTextureNode> records;
    core2d::CCRefPtr<core2d::CCTextureAtlas> atlas;
};

}  // namespace VIZeridu
