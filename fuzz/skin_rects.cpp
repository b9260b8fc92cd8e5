// Window-skin rectangle files of arbitrary contents: every line read as a rectangle, turned
// into a quad over textures of a few sizes (none among them), and, for files of nine lines,
// laid out over targets of every kind twice in a row, as a skin is when its node resizes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "SCInputStream.h"
#include "SCPoint9Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace core2d;
    using VIZeridu::SCPoint9Atlas;
    if (size > UINT32_MAX)
        return 0;
    VIZeridu::SCInputStream stream(data, static_cast<uint32_t>(size));
    const std::vector<CCRect> rects = SCPoint9Atlas::readRectangles(stream);

    std::vector<ccV3F_C4B_T2F_Quad> quads;
    for (const CCRect& rect : rects)
        for (float side : {64.0f, 1.0f, 0.0f})
            quads.push_back(SCPoint9Atlas::quadForRect(rect, side, side));
    if (rects.size() != SCPoint9Atlas::kPieceCount)
        return 0;

    std::vector<ccV3F_C4B_T2F_Quad> skin;
    for (const CCRect& rect : rects)
        skin.push_back(SCPoint9Atlas::quadForRect(rect, 64, 64));
    CCRect targets[3];
    targets[0] = CCRect(0, 100, 200, 100);
    targets[1] = CCRect(0, 1, 1, 1);
    targets[2].origin = CCPoint(-1e30f, 3e38f);
    targets[2].size = CCSize(3e38f, 1e-30f);
    for (const CCRect& target : targets) {
        for (int pass = 0; pass < 2; ++pass) {
            CCRect placed[SCPoint9Atlas::kPieceCount];
            SCPoint9Atlas::layoutPieces(skin.data(), target, placed);
            // What setQuadVerticesWithRect writes back, measured again by the next pass.
            for (int i = 0; i < SCPoint9Atlas::kPieceCount; ++i) {
                const CCRect& r = placed[i];
                skin[i].tl.vertices = {r.origin.x, r.origin.y, 0};
                skin[i].tr.vertices = {r.origin.x + r.size.width, r.origin.y, 0};
                skin[i].bl.vertices = {r.origin.x, r.origin.y - r.size.height, 0};
                skin[i].br.vertices = {r.origin.x + r.size.width, r.origin.y - r.size.height, 0};
            }
        }
    }
    return 0;
}
