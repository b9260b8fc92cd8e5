// The battle manager's game messages over arbitrary bodies, on a running scene with a map scene
// under MAP_SCENE_TAG and a special-objects table: the first byte picks an id of the battle's
// list (1026 for now), the rest is the tagged body, handed to the game receiver as the link
// would. Then the granted map items are made at a player's turn and let go again. A granted
// list never holds more pairs than the body could describe (two tagged ints each). Needs a GL
// context: a hidden offscreen view.
#include <cstddef>
#include <cstdint>

#include "BattleMge.h"
#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCLuaEngine.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CMapMgr.h"
#include "FuzzApplication.h"
#include "FuzzScratchBundle.h"
#include "FuzzView.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "Hero.h"
#include "QZMainScene.h"
#include "TableParser.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;

namespace {

const unsigned short kBattleIds[] = {1026};

bool prepare()
{
    static vqfuzz::ScratchBundle bundle("battle_messages", {});
    if (!bundle.ready() || !vqfuzz::openHiddenView())
        return false;
    static vqfuzz::FuzzApplication application;
    const char rows[] = "80|0|4|5|0|1|10|3|100|100|0|none|stand\n81|2|4|5|0|1|10|3|100|100|0|none|stand\n";
    if (!bundle.write("common/table/s_instance_special_objects.txt", reinterpret_cast<const uint8_t*>(rows),
                      sizeof(rows) - 1))
        return false;
    core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(core2d::CCLuaEngine::engine());
    core2d::CCDirector* director = core2d::CCDirector::sharedDirector();
    director->setOpenGLView(&core2d::CCEGLView::sharedOpenGLView());
    core2d::CCScene* running = core2d::CCScene::node();
    QZMainScene* map = QZMainScene::node();
    running->addChild(map, 0, CMapMgr::MAP_SCENE_TAG);
    director->runWithScene(running);
    director->mainLoop();  // the scene becomes the running one
    TableParser::getSingleton()->inituserMapitem();
    GameNetSend::getInstance()->m_announcementAsked = 1;
    GameNetReceive::getInstance()->initNetReceive();
    return director->getRunningScene() == running;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = prepare();
    if (!ready || size < 1)
        return 0;
    const unsigned short id = kBattleIds[data[0] % (sizeof(kBattleIds) / sizeof(kBattleIds[0]))];
    const size_t bodySize = size - 1 > 65000 ? 65000 : size - 1;
    WSTransData message(id);
    if (bodySize)
        message.Write(data + 1, static_cast<unsigned short>(bodySize));
    message.readCode();
    GameNetReceive::getInstance()->process(id, &message);

    BattleMge* battle = BattleMge::getSingleton();
    if (battle->useItemInfos.size() * 10 > bodySize)
        __builtin_trap();
    battle->crareUseMapitem();
    battle->removeAllUseMapitem();
    BattleMge::purgeSingleton();
    Hero::purgeSingleton();
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    return 0;
}
