/*
 * Checks the persistent key-value store that CCUserDefault keeps as one XML file in the documents
 * folder. The fixture points the documents path at a fresh test folder before anything touches the
 * store, and purges the shared instance after each test so the next test reads its own file.
 * Values are set and read through the shared instance, and a flush or a purge writes them out.
 * file() shows the raw text on disk, so a test can tell what is only in memory from what has been
 * written. restart() is the usual way to prove that a value survives a reload.
 */
#include <cfloat>
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "TestDir.h"
#include "ccXMLSafety.h"

using namespace core2d;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    // Must run before the first sharedUserDefault call, because the store takes its file path from
    // the documents path, as the first test checks.
    void SetUp() override { CCFileUtils::setDocumentsPath(dir.path()); }
    // Without the purge, the shared instance, and the folder it was opened on, would carry over
    // into the next test.
    void TearDown() override { CCUserDefault::purgeSharedUserDefault(); }

    // Reads the file as it is on disk, so values that were set but not yet flushed are absent from
    // it.
    std::string file() const { return dir.read("UserDefault.xml"); }
    // Ends the instance (which flushes) and reads the file again.
    CCUserDefault* restart()
    {
        CCUserDefault::purgeSharedUserDefault();
        return CCUserDefault::sharedUserDefault();
    }

    vqtest::TestDir dir;
};

TEST_F(UserDefaultTest, FirstStartCreatesAnEmptyStoreInTheWritableFolder)
{
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    ASSERT_NE(ud, nullptr);
    EXPECT_EQ(CCUserDefault::getXMLFilePath(), dir.file("UserDefault.xml"));
    // A first start writes the empty root at once, before any value is set.
    EXPECT_NE(file().find("<userDefaultRoot/>"), std::string::npos) << file();
    EXPECT_EQ(ud->getIntegerForKey("level", 3), 3);
    EXPECT_EQ(ud->getStringForKey("name", "none"), "none");
}

TEST_F(UserDefaultTest, FileHoldsOneElementPerKeyUnderTheRoot)
{
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    // Exact bytes: the declaration line, then a self-closing root and a trailing newline.
    EXPECT_EQ(file(), "<?xml version=\"1.0\"?>\n<userDefaultRoot/>\n");
    ud->setIntegerForKey("level", 7);
    ud->setBoolForKey("sound", false);
    // Setting level again rewrites its one element, so the file shows 8 and no second level.
    ud->setIntegerForKey("level", 8);
    ud->flush();
    // Elements follow the order in which keys were first set, so level comes before sound.
    EXPECT_EQ(file(), "<?xml version=\"1.0\"?>\n<userDefaultRoot><level>8</level><sound>false</sound></userDefaultRoot>\n");
}

TEST_F(UserDefaultTest, ValuesLiveInMemoryUntilFlush)
{
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    ud->setBoolForKey("sound", true);
    ud->setIntegerForKey("level", -12);
    ud->setFloatForKey("speed", 1.5f);
    ud->setDoubleForKey("ratio", 0.1);
    // Holds characters that XML must escape; the reload below expects them back unchanged.
    ud->setStringForKey("name", "潜艇 & <co>");
    EXPECT_TRUE(ud->getBoolForKey("sound"));
    EXPECT_EQ(file().find("sound"), std::string::npos);  // a crash now would lose it

    ud->flush();
    const std::string text = file();
    EXPECT_NE(text.find("<sound>true</sound>"), std::string::npos) << text;
    // Floats and doubles are written with six decimals: 0.1 becomes 0.100000 and 1.5 becomes
    // 1.500000.
    EXPECT_NE(text.find("<ratio>0.100000</ratio>"), std::string::npos) << text;
    EXPECT_NE(text.find("<speed>1.500000</speed>"), std::string::npos) << text;

    ud = restart();
    EXPECT_TRUE(ud->getBoolForKey("sound"));
    EXPECT_EQ(ud->getIntegerForKey("level"), -12);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("speed"), 1.5f);
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("ratio"), 0.1);
    EXPECT_EQ(ud->getStringForKey("name"), "潜艇 & <co>");
}

// The file is written by hand, and each getter parses the element text its own way instead of
// rejecting text it cannot fully read.
TEST_F(UserDefaultTest, StoredTextIsReadTheWayEachGetterParses)
{
    dir.write("UserDefault.xml",
              "<?xml version=\"1.0\"?>\n<userDefaultRoot><a>True</a><b>true</b><i>42abc</i><big>99999999999</big>"
              "<neg>-99999999999</neg><d>2.5e3x</d><s></s><a>false</a></userDefaultRoot>\n");
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    EXPECT_FALSE(ud->getBoolForKey("a", true));  // case matters; the first "a" counts
    EXPECT_TRUE(ud->getBoolForKey("b", false));
    // Integer parsing stops at the first non-digit, so 42abc gives 42.
    EXPECT_EQ(ud->getIntegerForKey("i"), 42);
    // Out-of-range integers clamp: 99999999999 gives INT_MAX, and -99999999999 below gives
    // INT_MIN.
    EXPECT_EQ(ud->getIntegerForKey("big"), INT_MAX);
    EXPECT_EQ(ud->getIntegerForKey("neg"), INT_MIN);
    // 2.5e3x reads as 2.5e3 = 2500, and the trailing x is ignored.
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("d"), 2500.0);
    // The default applies only when the element is missing or empty, not when its text parses.
    EXPECT_EQ(ud->getIntegerForKey("i", 7), 42);
    // An element present but empty reads as the default, whatever the getter.
    EXPECT_EQ(ud->getStringForKey("s", "dflt"), "dflt");
    EXPECT_EQ(ud->getIntegerForKey("s", 7), 7);
    EXPECT_TRUE(ud->getBoolForKey("s", true));
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("s", 1.5), 1.5);
}

TEST_F(UserDefaultTest, ReplacingAValueKeepsItsPlaceAndNullKeysChangeNothing)
{
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    ud->setIntegerForKey("first", 1);
    ud->setIntegerForKey("second", 2);
    // Replacing first keeps its element ahead of second, as checked below.
    ud->setIntegerForKey("first", 10);
    // Every setter ignores a null key, and the getter below returns its default 9.
    ud->setStringForKey(nullptr, "x");
    ud->setIntegerForKey(nullptr, 5);
    ud->setBoolForKey(nullptr, true);
    EXPECT_EQ(ud->getIntegerForKey(nullptr, 9), 9);
    ud->flush();
    const std::string text = file();
    const size_t first = text.find("<first>10</first>");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_LT(first, text.find("<second>2</second>"));
    // No trace of the old value 1 remains.
    EXPECT_EQ(text.find("<first>1<"), std::string::npos);
}

TEST_F(UserDefaultTest, RemovedKeysGiveDefaultsAndLeaveTheFile)
{
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    ud->setStringForKey("appId", "7");
    ud->setStringForKey("two words", "x");  // kept as an entry element
    ud->setIntegerForKey("kept", 1);
    ud->removeValueForKey("appId");
    ud->removeValueForKey("two words");
    // Removing an absent key or a null key changes nothing.
    ud->removeValueForKey("absent");
    ud->removeValueForKey(nullptr);
    // Removal acts on memory at once, before any flush.
    EXPECT_EQ(ud->getStringForKey("appId", "none"), "none");
    ud = restart();
    EXPECT_EQ(ud->getStringForKey("two words", "none"), "none");
    EXPECT_EQ(ud->getIntegerForKey("kept"), 1);
    // After the reload only kept is on disk, and neither removed key left an element.
    EXPECT_EQ(file(), "<?xml version=\"1.0\"?>\n<userDefaultRoot><kept>1</kept></userDefaultRoot>\n");
}

TEST_F(UserDefaultTest, DoublesOfAnySizeRoundTrip)
{
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    const double values[] = {1e300, -DBL_MAX, 123456789012345678.0, 2.6e-6};
    for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i)
        ud->setDoubleForKey(("d" + std::to_string(i)).c_str(), values[i]);
    // There is no flush here, so the purge inside restart is what writes the values.
    ud = restart();
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("d0"), 1e300);
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("d1"), -DBL_MAX);
    // Every integer digit is written, so a value this large comes back whole.
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("d2"), 123456789012345678.0);
    // 2.6e-6 is 0.0000026, which becomes 0.000003 when written with six decimals.
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("d3"), 0.000003);  // six decimals
}

TEST_F(UserDefaultTest, AnyKeyAndValueLeaveAFileThatReadsBack)
{
    // The keys include names that are not valid XML element names, an empty key, a stray byte and
    // markup characters.
    const std::string keys[] = {"1st", "two words", "a:b", "", "entry", "名字", "bad\xff", "50%", "<&>\"", "tab\there"};
    // Ten keys share eight values through k % 8, so keys 8 and 9 reuse values 0 and 1; the fourth
    // value is built with its length so the string keeps all eight bytes.
    const std::string values[] = {"a&b<c>\"'", "line\r\nnext\ttab", "\x01\x1f control", std::string("nul\0byte", 8),
                                  "cut \xc3", "100%", "%41", ""};
    CCUserDefault* ud = CCUserDefault::sharedUserDefault();
    for (size_t k = 0; k < std::size(keys); ++k)
        ud->setStringForKey(keys[k].c_str(), values[k % std::size(values)]);
    ud->flush();

    // Whatever was stored, the flushed file must parse as XML with the engine's own reader.
    xmlDocPtr doc = ccXMLReadFile(CCUserDefault::getXMLFilePath().c_str());
    EXPECT_NE(doc, nullptr) << file();
    xmlFreeDoc(doc);

    ud = restart();
    for (size_t k = 0; k < std::size(keys); ++k) {
        const std::string& value = values[k % std::size(values)];
        // Key 7 gets the empty value, which reads back as the default, as any empty element does.
        EXPECT_EQ(ud->getStringForKey(keys[k].c_str(), "missing"), value.empty() ? "missing" : value) << "key " << keys[k];
    }
}

TEST_F(UserDefaultTest, DamagedFileReadsAsDefaultsAndIsRewrittenWhole)
{
    const char* damaged[] = {
        "<userDefaultRoot><level>5</level><name>cut off",
        "\x89PNG not xml at all",
        "",
        // An external entity must not pull another file into a value.
        ("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
         "<userDefaultRoot><level>&x;</level></userDefaultRoot>"),
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Purge first so that the next sharedUserDefault loads the text just written.
        CCUserDefault::purgeSharedUserDefault();
        dir.write("UserDefault.xml", text);
        CCUserDefault* ud = CCUserDefault::sharedUserDefault();
        ASSERT_NE(ud, nullptr);
        const std::string level = ud->getStringForKey("level", "default");
        // Either the default or an empty string is accepted, never text taken from elsewhere.
        EXPECT_TRUE(level == "default" || level.empty()) << level;
        ud->setIntegerForKey("level", 6);
        // The reload must find 6, so the damaged text has been replaced by a readable file.
        ud = restart();
        EXPECT_EQ(ud->getIntegerForKey("level"), 6);
    }
}

}  // namespace
