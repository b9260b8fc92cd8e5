// Visiting trees of 1,000 to 16,000 textured quads in three levels (groups of 10 rows of 20
// quads), once with every cached transform clean and once with every transform made dirty before
// the frame, against drawing the same quads from precomputed vertices with one glDrawArrays.
// Each frame clears, draws and waits for the GPU (glFinish) on the offscreen 960 x 640 context.
// The ratio to the reference should not grow with the tree.
#include <GLES/gl.h>

#include <map>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCNode.h"
#include "CCScene.h"
#include "support/BenchGL.h"

using namespace core2d;

namespace {

constexpr int kRows = 10;
constexpr int kQuadsPerRow = 20;
constexpr float kQuadSize = 24;  // pixels

GLuint g_texture = 0;

// A quad of one texture, drawn on its own as an unbatched sprite would be.
class TexturedQuad : public CCNode {
public:
    TexturedQuad()
    {
        setContentSize(CCSize(kQuadSize, kQuadSize));
        autorelease();
    }
    void draw() override
    {
        static const GLfloat vertices[] = {0, 0, kQuadSize, 0, 0, kQuadSize, kQuadSize, kQuadSize};
        static const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
        glBindTexture(GL_TEXTURE_2D, g_texture);
        glVertexPointer(2, GL_FLOAT, 0, vertices);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
};

struct Scene {
    CCScene* scene = nullptr;
    std::vector<CCNode*> nodes;  // every node below the scene, for the dirty variant
};

// The tree of the given number of quads (a multiple of 200), made once.
Scene& benchScene(int quads)
{
    static std::map<int, Scene> scenes;
    auto found = scenes.find(quads);
    if (found != scenes.end())
        return found->second;
    Scene built;
    built.scene = CCScene::node();
    built.scene->retain();
    for (int g = 0; g < quads / (kRows * kQuadsPerRow); ++g) {
        CCNode* group = CCNode::node();
        group->setPosition(CCPoint(20.0f + (g % 5) * 180, 40.0f + (g / 5 % 2) * 300 + (g / 10) * 2.0f));
        built.scene->addChild(group);
        built.nodes.push_back(group);
        for (int r = 0; r < kRows; ++r) {
            CCNode* row = CCNode::node();
            row->setPosition(CCPoint(0, r * 26.0f));
            group->addChild(row);
            built.nodes.push_back(row);
            for (int q = 0; q < kQuadsPerRow; ++q) {
                TexturedQuad* quad = new TexturedQuad();
                quad->setPosition(CCPoint(q * 8.0f, 0));
                row->addChild(quad);
                built.nodes.push_back(quad);
            }
        }
    }
    return scenes.emplace(quads, built).first->second;
}

bool openView()
{
    static bool open = [] {
        if (!vqbench::openHeadlessView(CCEGLViewConfig()))
            return false;
        CCDirector* director = CCDirector::sharedDirector();
        director->setProjection(kCCDirectorProjection2D);
        director->runWithScene(CCScene::node());

        const GLubyte pixels[4 * 4 * 4] = {255, 255, 255, 255};
        glGenTextures(1, &g_texture);
        glBindTexture(GL_TEXTURE_2D, g_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1, 1, 1, 1);
        return true;
    }();
    return open;
}

void visitFrames(benchmark::State& state, bool dirty)
{
    if (!openView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Scene& s = benchScene(int(state.range(0)));
    for (auto _ : state) {
        if (dirty) {
            for (CCNode* node : s.nodes)
                node->setPosition(node->getPosition());  // same place, every cache stale
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        s.scene->visit();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_VisitCleanTransforms(benchmark::State& state)
{
    visitFrames(state, false);
}
BENCHMARK(BM_VisitCleanTransforms)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000);

void BM_VisitDirtyTransforms(benchmark::State& state)
{
    visitFrames(state, true);
}
BENCHMARK(BM_VisitDirtyTransforms)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000);

// The same quads at the same places, as two triangles each, computed once.
void BM_Reference_PrecomputedQuadsOneDraw(benchmark::State& state)
{
    if (!openView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Scene& s = benchScene(int(state.range(0)));
    std::vector<GLfloat> vertices;
    std::vector<GLfloat> texCoords;
    for (CCNode* node : s.nodes) {
        if (!dynamic_cast<TexturedQuad*>(node))
            continue;
        const CCAffineTransform t = node->nodeToWorldTransform();
        const CCPoint corners[4] = {
            CCPointApplyAffineTransform(CCPoint(0, 0), t),
            CCPointApplyAffineTransform(CCPoint(kQuadSize, 0), t),
            CCPointApplyAffineTransform(CCPoint(0, kQuadSize), t),
            CCPointApplyAffineTransform(CCPoint(kQuadSize, kQuadSize), t),
        };
        const GLfloat uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int i : {0, 1, 2, 1, 2, 3}) {
            vertices.push_back(corners[i].x);
            vertices.push_back(corners[i].y);
            texCoords.push_back(uv[i][0]);
            texCoords.push_back(uv[i][1]);
        }
    }
    const GLsizei count = static_cast<GLsizei>(vertices.size() / 2);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, g_texture);
        glVertexPointer(2, GL_FLOAT, 0, vertices.data());
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
        glDrawArrays(GL_TRIANGLES, 0, count);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Reference_PrecomputedQuadsOneDraw)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000);

}  // namespace
