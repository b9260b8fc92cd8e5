// The application-info store over the user defaults and the bundle's list, and the scripts'
// utility object on launched screens.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "Global.h"
#include "LaunchFixture.h"
#include "SCDictionaryAppInfo.h"
#include "TestDir.h"

using namespace core2d;

namespace {

// The appKey of the built-in set, compared verbatim.
const char kBuiltInKey[] = "6E3D97A8A1A07EE4A1FDC333F77A0D624007F63B83FD9891";

std::string plist(const std::string& value)
{
    // Wraps the given body in a plist document with an XML header, so that each case only writes
    // the root element.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + value + "</plist>\n";
}

std::string dict(const std::string& id, const std::string& key, const std::string& game)
{
    // Builds one set with appId and appKey as strings and gameId as an integer element; gameId is
    // passed as text, for example "9".
    return "<dict><key>appId</key><string>" + id + "</string><key>appKey</key><string>" + key +
           "</string><key>gameId</key><integer>" + game + "</integer></dict>";
}

class AppInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both folders are inside this test's own directory, so the list file and the user
        // defaults never reach another test.
        CCFileUtils::setBundlePath(dir.file("bundle"));
        CCFileUtils::setDocumentsPath(dir.file("data"));
    }
    // Dropping the shared defaults makes the next use read them again from their file.
    void TearDown() override { CCUserDefault::purgeSharedUserDefault(); }

    void writeList(const std::string& text) { dir.write("bundle/customedAppProperty.plist", text); }
    void store(const char* key, const char* value)
    {
        CCUserDefault::sharedUserDefault()->setStringForKey(key, value);
    }
    // The default "-" tells a missing key apart from a stored empty string.
    std::string stored(const char* key) { return CCUserDefault::sharedUserDefault()->getStringForKey(key, "-"); }

    vqtest::TestDir dir;
};

TEST_F(AppInfoTest, ListGivesItsFirstDictionaryOrElseTheBuiltInSet)
{
    const struct {
        const char* name;
        std::string file;  // empty: no file
        std::string appId;
    } cases[] = {
        {"no file", "", "100081"},
        {"two sets", plist("<array>" + dict("7", "K", "9") + dict("8", "L", "10") + "</array>"), "7"},
        {"strings before a set", plist("<array><string>x</string>" + dict("5", "K", "9") + "</array>"), "5"},
        {"empty array", plist("<array/>"), "100081"},
        {"array of strings", plist("<array><string>x</string></array>"), "100081"},
        {"a dictionary", plist(dict("6", "K", "9")), "100081"},
        {"not XML", "\x01\x02<array", "100081"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own bundle folder, so a list written for an earlier case is not seen.
        // The "no file" case leaves its folder without a list.
        CCFileUtils::setBundlePath(dir.file(std::string("bundle-") + c.name));
        if (!c.file.empty())
            dir.write(std::string("bundle-") + c.name + "/customedAppProperty.plist", c.file);
        EXPECT_EQ(SCDictionaryAppInfo::arrayAppInfosFromFile().front().appId, c.appId);
        EXPECT_EQ(SCDictionaryAppInfo::dictionaryAppInfo().appId, c.appId);
        EXPECT_EQ(stored("appId"), c.appId);  // taken from the list, hence saved
        // initAppInfo clears the stored appId, so the next case starts with nothing stored.
        SCDictionaryAppInfo::initAppInfo();
        EXPECT_EQ(stored("appId"), "-");
    }
    const SCAppInfo builtIn = SCDictionaryAppInfo::dictionaryAppInfo();
    EXPECT_EQ(builtIn.appKey, kBuiltInKey);
    EXPECT_EQ(builtIn.gameId, "1008");
}

TEST_F(AppInfoTest, StoredSetWinsOnlyWhenWhole)
{
    writeList(plist("<array>" + dict("7", "FILEKEY", "9") + "</array>"));
    // Only two of the three values are stored, with no gameId, so the list's set is used and
    // overwrites the stored key.
    store("appId", "1");
    store("appKey", "STOREDKEY");
    const SCAppInfo partial = SCDictionaryAppInfo::dictionaryAppInfo();
    EXPECT_EQ(partial.appId, "7");
    EXPECT_EQ(partial.appKey, "FILEKEY");
    EXPECT_EQ(stored("appKey"), "FILEKEY");

    SCDictionaryAppInfo::saveAppInfo("2", "NEWKEY", "3");
    // The shared defaults are dropped, so the getters below have to read the values back from the
    // file.
    CCUserDefault::purgeSharedUserDefault();  // saved means written to the file
    EXPECT_EQ(SCDictionaryAppInfo::GetAppId(), "2");
    EXPECT_EQ(SCDictionaryAppInfo::GetAppKey(), "NEWKEY");
    EXPECT_EQ(SCDictionaryAppInfo::GetGameId(), "3");
}

TEST_F(AppInfoTest, SavingWithAnEmptyValueStoresNothing)
{
    // Each call leaves out one of the three values.
    SCDictionaryAppInfo::saveAppInfo("2", "", "3");
    SCDictionaryAppInfo::saveAppInfo("", "K", "3");
    SCDictionaryAppInfo::saveAppInfo("2", "K", "");
    EXPECT_EQ(stored("appId"), "-");
    EXPECT_EQ(stored("gameId"), "-");
    // A getter with nothing stored takes the list (here the built-in set) and stores it.
    EXPECT_EQ(SCDictionaryAppInfo::GetGameId(), "1008");
    EXPECT_EQ(stored("appKey"), kBuiltInKey);
}

class GlobalTest : public vqtest::LaunchFixture {};

TEST_F(GlobalTest, FontSizesFollowTheScreenClassAndScale)
{
    Global* global = Global::getSingleton();
    EXPECT_EQ(global, Global::getSingleton());
    EXPECT_EQ(global->getRuningPlatform(), 2u);
    // 12 & 10 is 8 and 12 | 10 is 14; -1 has every bit set, so -1 & INT_MIN keeps INT_MIN.
    EXPECT_EQ(global->Int2And(0b1100, 0b1010), 0b1000);
    EXPECT_EQ(global->Int2OR(0b1100, 0b1010), 0b1110);
    EXPECT_EQ(global->Int2And(-1, INT_MIN), INT_MIN);

    const struct {
        int width, height, screenScale;
        int font12;
        float coreScale, uiScale;
    } cases[] = {
        {480, 320, 1, 12, 1, 1},    // the smallest class keeps sizes
        {960, 640, 2, 24, 2, 1},    // retina phone: scale 2, UI scale 1
        {1024, 768, 1, 24, 1, 2},   // same class at scale 1: UI scale 2
        {2048, 1536, 2, 24, 1, 2},  // tablet: no retina, UI scale 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Each size gets a fresh launch, and shutDown after the checks ends it before the next
        // case.
        ASSERT_TRUE(launch(c.width, c.height, c.screenScale));
        EXPECT_EQ(global->fontSizeMake(12), c.font12);
        EXPECT_EQ(global->coreScale(), c.coreScale);
        EXPECT_EQ(global->scale().x, c.uiScale);
        EXPECT_EQ(global->scale().y, c.uiScale);
        shutDown();
    }
    ASSERT_TRUE(launch(960, 640, 2));
    // At scale 2, where 12 becomes 24, the extreme sizes come back unchanged.
    EXPECT_EQ(global->fontSizeMake(INT_MAX), INT_MAX);
    EXPECT_EQ(global->fontSizeMake(INT_MIN), INT_MIN);
}

}  // namespace
