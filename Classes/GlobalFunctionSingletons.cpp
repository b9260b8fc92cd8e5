// Bringing the game's process-wide managers into being after the script boot, and letting go of
// them when the game ends.
#include "GlobalFunctionSingletons.h"

#include "BattleMge.h"
#include "CCDirector.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "ChatProcessor.h"
#include "FileTransport.h"
#include "GlobalFunctionTips.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "LookfaceParser.h"
#include "LuaData.h"
#include "NetException.h"
#include "SCActivityIndicator.h"
#include "ScriptRequest.h"
#include "SimpleAudioEngine.h"
#include "TableParser.h"
#include "TextParser.h"
#include "UIEditorParser.h"

void initialization()
{
    // No step's result decides the next: each runs whatever the one before did.
    NetException::getSingleton()->init();
    VIZeridu::SCActivityIndicator::getSingleton()->init();
    FileTransport::getSingleton();
    ScriptRequest::getSingleton();
    TableParser::getSingleton();
    ChatProcessor::getSingleton();
    ItemProcessor::getSingleton();
    CMonsterMgr::getSingleton()->init();
    CMapMgr::getSingleton()->init();
    CMapMgr::setMessageShower([](const char* text) { showMessage(text, 3); });
    SoundKit::SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(10);
    TableParser::getSingleton()->initData();
    LanguageTextParser::getSingleton()->initdata();
}

void finalization()
{
    // Each purge takes its manager off the stage and out of the scheduler before letting go of
    // it, so the scene that ends after this touches none of them.
    VIZeridu::SCActivityIndicator::purgeSingleton();
    FileTransport::purgeSingleton();
    ItemProcessor::purgeSingleton();
    LanguageTextParser::purgeSingleton();
    LuaData::purgeSingleton();
    Hero::purgeSingleton();
    UIEditorParser::purgeSingleton();
    TextParser::purgeSingleton();
    LookfaceParser::purgeSingleton();
    CMonsterMgr::purgeSingleton();
    CMapMgr::purgeSingleton();
    BattleMge::purgeSingleton();
}

void exitGame()
{
    finalization();
    // The platform's own exit step does nothing here: the process ends with the director.
    core2d::CCDirector::sharedDirector()->end();
}
