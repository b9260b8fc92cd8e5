// Scripts that misuse the game's script module, run with the three modules open: the rows of
// the files in tests/data/lua/misuse_game (see MisuseRows.h).
#include "GameNetReceive.h"
#include "GameScriptFixture.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LuaData.h"
#include "LookfaceParser.h"
#include "LuaReCall.h"
#include "MisuseRows.h"

namespace {

class ScriptExportMisuse : public vqtest::GameScriptFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void TearDown() override
    {
        LuaReCall::purgeSingleton();
        LuaData::purgeSingleton();
        GameNetReceive::purgeInstance();
        Hero::purgeSingleton();
        ItemProcessor::purgeSingleton();
        LookfaceParser::purgeSingleton();
        GameScriptFixture::TearDown();
    }
};

TEST_P(ScriptExportMisuse, EveryRowFailsAsExpected)
{
    vqtest::checkMisuseRows(
        L, GetParam(), [this](const std::string& chunk) { return run(chunk); }, [this] { endFrame(); });
}

INSTANTIATE_TEST_SUITE_P(Files, ScriptExportMisuse, ::testing::ValuesIn(vqtest::misuseFiles("misuse_game")),
                         vqtest::misuseFileName);

}  // namespace
