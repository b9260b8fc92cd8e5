/*
 * Reads property lists through CCFileUtils into engine containers, where every scalar becomes a
 * CCString and dict and array become nested dictionaries and arrays. Each test writes its text
 * into a vqtest::TestDir using the plist() wrapper. It then reads the file back either through the
 * thread-safe reader, whose single reference OwnedDict releases, or through the autoreleased
 * readers, whose results are freed by popping the CCPoolManager. Malformed, non-XML and missing
 * input always yields an empty container, never null.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCFileUtils.h"
#include "CCMutableArray.h"
#include "CCString.h"
#include "TestDir.h"

using namespace core2d;

namespace {

typedef CCMutableDictionary<std::string, CCObject*> Dict;
typedef CCMutableArray<CCObject*> Array;

// A value of the wrong type yields a marker text, so it fails as an ordinary comparison instead of
// crashing.
std::string text(CCObject* o)
{
    CCString* s = dynamic_cast<CCString*>(o);
    return s ? s->m_sString : "<not a string>";
}

std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Reads a property list from the given text with one reference owned by the test.
struct OwnedDict {
    // The destructor skips the release when the read returned null.
    explicit OwnedDict(const std::string& path) : d(CCFileUtils::dictionaryWithContentsOfFileThreadSafe(path.c_str())) {}
    ~OwnedDict()
    {
        if (d)
            d->release();
    }
    Dict* d;
};

}  // namespace

TEST(PlistTest, ConvertsValuesIntoEngineContainers)
{
    vqtest::TestDir dir;
    std::string path = dir.write("a.plist", plist(R"(<dict>
  <key>name</key><string> Tom &amp; &#x4E2D;<![CDATA[<raw>]]></string>
  <key>count</key><integer>5</integer>
  <key>negative</key><integer>-12</integer>
  <key>ratio</key><real>1.5</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>when</key><date>2013-01-01T00:00:00Z</date>
  <key>blob</key><data>QUJD</data>
  <key>empty</key><string/>
  <key>twice</key><string>first</string>
  <key>twice</key><string>last</string>
  <!-- comments are allowed between entries -->
  <key>frames</key>
  <array>
    <string>f0</string>
    <data>AA==</data>
    <dict><key>x</key><integer>0x10</integer></dict>
    <array/>
  </array>
</dict>)"));
    OwnedDict list(path);
    Dict* d = list.d;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->retainCount(), 1u);
    // Entities, character references and CDATA are decoded and joined into one text, and the
    // leading space is kept.
    EXPECT_EQ(text(d->objectForKey("name")), " Tom & \xE4\xB8\xAD<raw>");
    EXPECT_EQ(text(d->objectForKey("count")), "5");
    EXPECT_EQ(text(d->objectForKey("negative")), "-12");
    EXPECT_EQ(text(d->objectForKey("ratio")), "1.5");
    // Booleans are stored as the strings "1" and "0".
    EXPECT_EQ(text(d->objectForKey("on")), "1");
    EXPECT_EQ(text(d->objectForKey("off")), "0");
    // Date and data elements produce no entry at all.
    EXPECT_EQ(d->objectForKey("when"), nullptr);
    EXPECT_EQ(d->objectForKey("blob"), nullptr);
    EXPECT_EQ(text(d->objectForKey("empty")), "");
    EXPECT_EQ(text(d->objectForKey("twice")), "last");
    // Nine entries: name, count, negative, ratio, on, off, empty, twice and frames. The date and
    // data keys are missing, and the repeated key counts once.
    EXPECT_EQ(d->count(), 9u);

    Array* frames = dynamic_cast<Array*>(d->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    // Four children were written but the data element is dropped, so the dictionary moves to index
    // 1 and the empty array to index 2.
    ASSERT_EQ(frames->count(), 3u);
    EXPECT_EQ(text(frames->getObjectAtIndex(0)), "f0");
    Dict* inner = dynamic_cast<Dict*>(frames->getObjectAtIndex(1));
    ASSERT_NE(inner, nullptr);
    // The hexadecimal 0x10 is stored as its decimal text.
    EXPECT_EQ(text(inner->objectForKey("x")), "16");
    Array* emptyArray = dynamic_cast<Array*>(frames->getObjectAtIndex(2));
    ASSERT_NE(emptyArray, nullptr);
    EXPECT_EQ(emptyArray->count(), 0u);
    // Containers alone own their values.
    EXPECT_EQ(frames->retainCount(), 1u);
    EXPECT_EQ(inner->retainCount(), 1u);
}

TEST(PlistTest, MalformedListsReadAsEmptyDictionaries)
{
    vqtest::TestDir dir;
    // Each body breaks one rule, from a misplaced key to an unclosed element. In every case the
    // whole read is discarded, so the entries parsed before the fault are lost as well.
    const char* bodies[] = {
        "<dict><integer>1</integer><string>non-string key</string></dict>",
        "<dict><key>a</key></dict>",
        "<dict><key>a</key><string>x</string><key>b</key><unknown/></dict>",
        "<dict><key>a</key><integer>12abc</integer></dict>",
        "<dict><key>a</key><integer>99999999999999999999</integer></dict>",
        "<dict><key>a</key><real>fast</real></dict>",
        "<dict><key>a</key><string>x<b/></string></dict>",
        "<dict>stray text<key>a</key><string>x</string></dict>",
        "<dict><key>a</key><array><string>x</string><bad/></array></dict>",
        "<array><string>not a dictionary</string></array>",
        "<dict><key>a</key><string>x</string></dict><dict/>",
        "<dict><key>a</key><string>unclosed</dict>",
    };
    int i = 0;
    for (const char* body : bodies) {
        OwnedDict list(dir.write("m" + std::to_string(i++) + ".plist", plist(body)));
        ASSERT_NE(list.d, nullptr) << body;
        EXPECT_EQ(list.d->count(), 0u) << body;
    }
    // Non-XML bytes and an empty file also read as empty dictionaries rather than null.
    const std::string raw[] = {
        std::string("bplist00\xd1\x01\x02\x51\x61\x51\x62\x08\x0b\x0d", 16),
        std::string("\x00\xff\xfe garbage", 11),
        "",
    };
    for (const std::string& bytes : raw) {
        OwnedDict list(dir.write("raw" + std::to_string(i++), bytes));
        ASSERT_NE(list.d, nullptr);
        EXPECT_EQ(list.d->count(), 0u);
    }
    OwnedDict missing(dir.file("missing.plist"));
    ASSERT_NE(missing.d, nullptr);
    EXPECT_EQ(missing.d->count(), 0u);
}

TEST(PlistTest, EntityBombAndExternalEntityFailCleanly)
{
    for (const char* name : {"billion_laughs.plist", "external_entity.plist"}) {
        // Both fixture files must read as empty dictionaries.
        OwnedDict list(std::string(VQ_TEST_DATA_DIR) + "/fileutils/" + name);
        ASSERT_NE(list.d, nullptr) << name;
        EXPECT_EQ(list.d->count(), 0u) << name;
    }
}

TEST(PlistTest, AutoreleasedFormIsDrainedWithThePool)
{
    vqtest::TestDir dir;
    Dict* d = CCFileUtils::dictionaryWithContentsOfFile(
        dir.write("a.plist", plist("<dict><key>k</key><string>v</string></dict>")).c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(text(d->objectForKey("k")), "v");
    // Retained so the dictionary outlives the pop. The count of 1 afterwards shows that the pool
    // released it exactly once.
    d->retain();
    CCPoolManager::getInstance()->pop();
    EXPECT_EQ(d->retainCount(), 1u);
    d->release();
}

TEST(PlistTest, ArrayListsReadAsArraysAndAnythingElseAsEmpty)
{
    vqtest::TestDir dir;
    Array* a = CCFileUtils::arrayWithContentsOfFile(
        dir.write("a.plist", plist("<array><string>x</string><dict><key>k</key><integer>7</integer></dict></array>"))
            .c_str());
    ASSERT_EQ(a->count(), 2u);
    EXPECT_EQ(text(a->getObjectAtIndex(0)), "x");
    Dict* d = dynamic_cast<Dict*>(a->getObjectAtIndex(1));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(text(d->objectForKey("k")), "7");
    // A dictionary root, a bad element and an unclosed array each give an empty array, not null.
    for (const char* body : {"<dict><key>k</key><string>v</string></dict>", "<array><string>x</string><bad/></array>",
                             "<array><string>unclosed</array>"}) {
        Array* other = CCFileUtils::arrayWithContentsOfFile(dir.write("b.plist", plist(body)).c_str());
        ASSERT_NE(other, nullptr) << body;
        EXPECT_EQ(other->count(), 0u) << body;
    }
    EXPECT_EQ(CCFileUtils::arrayWithContentsOfFile(dir.file("missing.plist").c_str())->count(), 0u);
    // Drains the autoreleased arrays made in this test.
    CCPoolManager::getInstance()->pop();
}

TEST(PlistTest, LoaderThreadsReadListsAtTheSameTime)
{
    vqtest::TestDir dir;
    std::string path = dir.write("a.plist", plist("<dict><key>k</key><array><integer>7</integer></array></dict>"));
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    // Four threads read 25 times each, and good counts only the reads that returned the whole
    // nested structure, so 100 means no read failed.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                OwnedDict list(path);
                Array* a = dynamic_cast<Array*>(list.d->objectForKey("k"));
                if (a && a->count() == 1 && text(a->getObjectAtIndex(0)) == "7")
                    ++good;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(good.load(), 100);
}
