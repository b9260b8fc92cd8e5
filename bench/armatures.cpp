// Skeletal animation per frame on the offscreen OpenGL ES 1.1 context (1024 x 768 pixels,
// content scale 1): 50, 200 and 800 armatures of 20 bones (the generated armature "big", each
// bone one 8 x 8 skin of one texture) playing a looping movement, updated (clock, tweens, bones,
// skins) and drawn every frame, against the same number of quads as sprites of one
// CCSpriteBatchNode whose position, rotation and scale are set by hand every frame. Both draw
// with the same texture and finish every frame (glFinish); "lit" counts the pixels the last
// frame drew. Target: 800 armatures within 2x of their sprites.
#include <GLES/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ArmatureJsonWriter.h"
#include "ArmatureSamples.h"
#include "CCArmature.h"
#include "CCArmatureDataManager.h"
#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCNode.h"
#include "CCSprite.h"
#include "CCSpriteBatchNode.h"
#include "CCSpriteFrameCache.h"
#include "FixtureFile.h"
#include "support/BenchGL.h"

using namespace core2d;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kBones = 20;
constexpr float kFrame = 1.0f / 60;

bool openView()
{
    static bool open = [] {
        CCEGLViewConfig config;
        config.widthInPixels = kWidth;
        config.heightInPixels = kHeight;
        config.screenScale = 1;
        if (!vqbench::openHeadlessView(config))
            return false;
        CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
        return true;
    }();
    return open;
}

void beginDraw()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

void endDraw()
{
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glFinish();
}

double litPixels()
{
    std::vector<uint8_t> px(size_t(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    size_t lit = 0;
    for (size_t k = 0; k < px.size(); k += 4)
        lit += (px[k] | px[k + 1] | px[k + 2]) != 0;
    return double(lit);
}

// The armature "big" loaded once; its bones' frames "bone0.png" ... all cut from one texture.
bool loadArmature()
{
    static bool loaded = [] {
        std::string pattern = (fs::temp_directory_path() / "armature-frame-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return false;
        vqfixture::ArmatureFile file = vqfixture::largeArmature(1);
        file.configFilePaths.clear();
        if (!vqfixture::writeFile(pattern, "big.ExportJson", vqfixture::armatureJson(file)))
            return false;
        for (int i = 0; i < kBones; ++i) {
            CCSpriteFrame* frame = CCSpriteFrame::frameWithTexture(vqbench::whiteTexture<8>(), CCRect(0, 0, 8, 8));
            CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(frame, ("bone" + std::to_string(i) + ".png").c_str());
        }
        CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo((fs::path(pattern) / "big.ExportJson").c_str());
        fs::remove_all(pattern);
        return CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData("big") != nullptr;
    }();
    return loaded;
}

// Where armature or sprite group i stands: spread over the view in a 10 x 5 grid, groups past
// the 50th over the first ones again, a little further on.
CCPoint groupPosition(int i)
{
    const float shift = float(i / 50) * 3;
    return CCPoint(float(i % 10) * 96 + 48 + shift, float(i / 10 % 5) * 140 + 60 + shift);
}

void BM_Armatures20BonesPlaying(benchmark::State& state)
{
    const int armatureCount = int(state.range(0));
    if (!openView() || !loadArmature()) {
        state.SkipWithError("no offscreen GL context or armature data");
        return;
    }
    CCNode* root = CCNode::node();
    root->retain();
    std::vector<CCArmature*> armatures;
    for (int i = 0; i < armatureCount; ++i) {
        CCArmature* armature = CCArmature::create("big");
        armature->setPosition(groupPosition(i));
        armature->getAnimation()->playWithIndex(0);
        root->addChild(armature);
        armatures.push_back(armature);
    }
    for (auto _ : state) {
        for (CCArmature* armature : armatures)
            armature->update(kFrame);
        beginDraw();
        root->visit();
        endDraw();
    }
    beginDraw();
    root->visit();
    state.counters["lit"] = litPixels();
    endDraw();
    root->release();
    CCPoolManager::getInstance()->pop();
}
BENCHMARK(BM_Armatures20BonesPlaying)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_Reference_BatchSpritesMovedByHand(benchmark::State& state)
{
    const int quads = int(state.range(0)) * kBones;
    if (!openView()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CCSpriteBatchNode* batch = CCSpriteBatchNode::batchNodeWithTexture(vqbench::whiteTexture<8>(), unsigned(quads));
    batch->retain();
    std::vector<CCSprite*> sprites;
    for (int i = 0; i < quads; ++i) {
        CCSprite* sprite = CCSprite::spriteWithTexture(vqbench::whiteTexture<8>(), CCRect(0, 0, 8, 8));
        batch->addChild(sprite);
        sprites.push_back(sprite);
    }
    int f = 0;
    for (auto _ : state) {
        ++f;
        for (int i = 0; i < quads; ++i) {
            const int bone = i % kBones;
            const CCPoint base = groupPosition(i / kBones);
            const float phase = float((f + bone) % 40) / 40;
            CCSprite* sprite = sprites[size_t(i)];
            sprite->setPosition(CCPoint(base.x + float(bone) + phase * 4, base.y + float(bone) * 2));
            sprite->setRotation(phase * 30);
            sprite->setScale(1 + phase * 0.1f);
        }
        beginDraw();
        batch->visit();
        endDraw();
    }
    beginDraw();
    batch->visit();
    state.counters["lit"] = litPixels();
    endDraw();
    batch->release();
    CCPoolManager::getInstance()->pop();
}
BENCHMARK(BM_Reference_BatchSpritesMovedByHand)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
