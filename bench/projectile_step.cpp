// One shot's collision step on a battle map of 300 (and 3,000) map objects, each an armature of
// 20 bones with one collider body each, none of them in the shot's way: the step finds its shooter, asks
// every object whether a collider meets the shot's box, then looks for a unit it overlaps (the
// objects' record ids say they are no targets). The reference runs the same rectangle test over
// the same world-space collider vertices, copied into plain arrays, in a loop.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ArmatureJsonWriter.h"
#include "ArmatureModel.h"
#include "ArmatureSheetWriter.h"
#include "CCArmatureDataManager.h"
#include "CCAutoreleasePool.h"
#include "CCColliderDetector.h"
#include "CCFileUtils.h"
#include "CCScene.h"
#include "CCTextureData.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "FixtureFile.h"
#include "QZMainScene.h"
#include "SCArmatureDataLoadManager.h"
#include "SCPath.h"
#include "SkillFighter.h"
#include "support/BenchGL.h"
#include "support/PlainColliders.h"

using namespace core2d;
namespace fs = std::filesystem;

namespace {

constexpr int kBones = 20;
constexpr float kPart = 6;  // each bone's collider is a kPart x kPart square

// An armature of `bones` bones in a row, each showing one square part with a collider.
bool writeArmature(const std::string& folder, const std::string& name, int bones)
{
    vqfixture::ArmatureFile file;
    vqfixture::ArmatureSkeleton skeleton;
    skeleton.name = name;
    skeleton.version = 1.6f;
    vqfixture::ArmatureDisplay display;
    display.name = name + "_part.png";
    display.skins.push_back(vqfixture::ArmatureSkin{});
    for (int i = 0; i < bones; ++i) {
        vqfixture::ArmatureBone bone;
        bone.name = "b" + std::to_string(i);
        bone.x = static_cast<float>(i - bones / 2) * kPart;
        bone.displays = {display};
        skeleton.bones.push_back(bone);
    }
    file.armatures = {skeleton};
    vqfixture::ArmatureMovement stand;
    stand.name = "stand01";
    stand.duration = 6;
    vqfixture::ArmatureFrame first, last;
    last.frameIndex = 6;
    for (int i = 0; i < bones; ++i)
        stand.tracks.push_back(vqfixture::ArmatureTrack{"b" + std::to_string(i), 0, {first, last}});
    file.animations = {vqfixture::ArmatureAnimation{name, {stand}}};
    vqfixture::ArmatureTexture texture;
    texture.name = name + "_part";
    texture.width = texture.height = kPart;
    const float h = kPart / 2;
    texture.contours = {{{-h, -h}, {h, -h}, {h, h}, {-h, h}}};
    file.textures = {texture};
    file.configFilePaths = {name + "0.plist"};
    const std::string dir = folder + "/common/ani/armature/" + name;
    vqfixture::SheetFrame frame{name + "_part.png", 0, 0, uint32_t(kPart), uint32_t(kPart), {}};
    return vqfixture::writeFile(dir, name + ".ExportJson", vqfixture::armatureJson(file)) &&
           vqfixture::writeSpriteSheet(dir, name + "0", {frame}, 8, 8);
}

// The map scene under the running scene, and the armatures "hull" (20 bones) and "dart" (one)
// loaded now from a temporary bundle; made once for the executable.
QZMainScene* battleMap()
{
    static QZMainScene* scene = []() -> QZMainScene* {
        if (!vqbench::openHeadlessView(CCEGLViewConfig()))
            return nullptr;
        CCDirector* director = CCDirector::sharedDirector();
        director->setProjection(kCCDirectorProjection2D);
        director->runWithScene(CCScene::node());
        director->mainLoop();
        std::string folder = (fs::temp_directory_path() / "projectile-step-bench-XXXXXX").string();
        if (!mkdtemp(folder.data()) || !writeArmature(folder, "hull", kBones) || !writeArmature(folder, "dart", 1))
            return nullptr;
        CCFileUtils::setBundlePath(folder);
        VIZeridu::SCPath::purgeSingleton();
        VIZeridu::SCPath::getSingleton();
        for (const char* name : {"hull", "dart"}) {
            const std::string path = VIZeridu::SCArmatureDataLoadManager::exportFileOf(name);
            CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(path.c_str());
            VIZeridu::SCArmatureDataLoadManager::getSingleton()->addArmatureFileInfoAsync(name, nullptr, nullptr);
        }
        QZMainScene* map = QZMainScene::node();
        director->getRunningScene()->addChild(map, 0, CMapMgr::MAP_SCENE_TAG);
        return map;
    }();
    return scene;
}

CFighter* addUnit(QZMainScene* scene, const char* look, uint32_t id, int type, const CCPoint& at)
{
    battleFighterInfo info;
    info.idRole = id;
    info.nLookface = look;
    info.ucDir = CFighter::kFacingRight;
    info.attackDistance = 300;
    CFighter* unit = CFighter::create(info, true, false);
    unit->setType(type);
    scene->addElement(unit);
    unit->setPosition(at);
    return unit;
}

// Where object i stands: a grid of 20 columns (15 rows for 300 objects), 80 apart, away from
// the shot.
CCPoint objectAt(int i)
{
    return CCPoint(200 + static_cast<float>(i % 20) * 80, 200 + static_cast<float>(i / 20) * 80);
}

// The shooter, the objects and the shot, with every armature updated once so that the collider
// bodies hold their world-space vertices.
struct StepScene {
    QZMainScene* scene = nullptr;
    std::vector<CFighter*> objects;
    SkillFighter* shot = nullptr;

    bool build(int count)
    {
        scene = battleMap();
        if (!scene)
            return false;
        CFighter* shooter = addUnit(scene, "dart", 1, CFighter::kTypeMonster, CCPoint(40, 40));
        for (int i = 0; i < count; ++i)
            objects.push_back(addUnit(scene, "hull", 100000001u + uint32_t(i), CFighter::kTypeMapObject, objectAt(i)));
        BombSkillInfo skill;
        skill.name = "dart";
        skill.id = 77;
        shot = SkillFighter::createSkill(skill);
        scene->addElement(shot);
        shot->initWithJsonFile("dart");
        shot->setPosition(CCPoint(60, 60));
        shot->setattackFighter(shooter);
        CCDirector::sharedDirector()->mainLoop();
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
        return shot->getAttackFighter() && objects.front()->getArmature();
    }
    ~StepScene()
    {
        if (scene)
            scene->removeAllElements();
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
    }
};

void BM_ProjectileCollisionStep(benchmark::State& state)
{
    StepScene world;
    if (!world.build(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no offscreen GL context or armature data");
        return;
    }
    const CCPoint ways[2] = {CCPoint(60, 60), CCPoint(61, 60)};
    int turn = 0;
    for (auto _ : state) {
        // Placing a shot only notes where it is; its hit test is the step after the move.
        world.shot->setPosition(ways[turn ^= 1]);
        world.shot->hitStep();
        benchmark::DoNotOptimize(world.shot->getPosition());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kBones);
}
BENCHMARK(BM_ProjectileCollisionStep)->Arg(300)->Arg(3000);

// The same test as plain data: each body's vertices, its box, against the shot's box.
void BM_Reference_PlainOverlapLoop(benchmark::State& state)
{
    StepScene world;
    if (!world.build(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no offscreen GL context or armature data");
        return;
    }
    std::vector<std::vector<float>> bodies;  // x0 y0 x1 y1 ... per body
    for (CFighter* object : world.objects)
        vqbench::appendPlainBodies(object->getArmature(), bodies);
    if (bodies.size() != world.objects.size() * kBones) {
        state.SkipWithError("the objects' colliders are not all there");
        return;
    }
    const CCRect box = world.shot->boundingBox();
    for (auto _ : state) {
        int hits = 0;
        for (const std::vector<float>& body : bodies) {
            float minX = body[0], maxX = body[0], minY = body[1], maxY = body[1];
            for (size_t k = 2; k < body.size(); k += 2) {
                minX = std::min(minX, body[k]), maxX = std::max(maxX, body[k]);
                minY = std::min(minY, body[k + 1]), maxY = std::max(maxY, body[k + 1]);
            }
            hits += CCRect::CCRectIntersectsRect(CCRect(minX, minY, maxX - minX, maxY - minY), box);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kBones);
}
BENCHMARK(BM_Reference_PlainOverlapLoop)->Arg(300)->Arg(3000);

}  // namespace
