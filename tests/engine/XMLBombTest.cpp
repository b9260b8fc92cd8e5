// Every XML reader of the engine gets the same hostile documents: entity bombs that grow at
// parse time or when a value is read later, and entities that would pull another file in.
// Each reader must refuse or ignore them without a value longer than the document itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "CCMutableDictionary.h"
#include "CCSAXParser.h"
#include "CCString.h"
#include "CCTMXXMLParser.h"
#include "CCUserDefault.h"
#include "TestDir.h"

using namespace core2d;

namespace {

const char kSecret[] = "secret-from-another-file";

struct Bomb {
    std::string name;
    std::string dtd;        // the internal subset, or a whole DOCTYPE line
    std::string reference;  // what stands where a value would be
};

std::vector<Bomb> bombs(const std::string& secretPath)
{
    std::string lol = "<!ENTITY a0 \"lol\">";
    for (int i = 1; i <= 9; ++i) {
        lol += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            lol += "&a" + std::to_string(i - 1) + ";";
        lol += "\">";
    }
    std::string manyRefs;
    for (int i = 0; i < 50000; ++i)
        manyRefs += "&big;";
    return {
        // Stays quadratic only once a value is read: 50,000 references to a 50 KB entity.
        {"quadratic", "<!ENTITY big \"" + std::string(50 * 1024, 'x') + "\">", manyRefs},
        {"billion laughs", lol, "&a9;"},
        {"external entity", "<!ENTITY ext SYSTEM \"file://" + secretPath + "\">", "&ext;"},
        {"external parameter entity",
         "<!ENTITY % p SYSTEM \"file://" + secretPath + "\"> %p;", "x"},
        {"external DTD", "<!DOCTYPE r SYSTEM \"file://" + secretPath + "\">", "&undeclared;"},
    };
}

std::string document(const Bomb& bomb, const std::string& root, const std::string& body)
{
    const std::string doctype =
        bomb.dtd.compare(0, 9, "<!DOCTYPE") == 0 ? bomb.dtd : "<!DOCTYPE " + root + " [" + bomb.dtd + "]>";
    std::string text = "<?xml version=\"1.0\"?>\n" + doctype + "\n" + body;
    const std::string mark = "@";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + bomb.reference.size()))
        text.replace(at, mark.size(), bomb.reference);
    return text;
}

// Fails when a value read from the document is longer than it or holds the other file.
void expectHarmless(const std::string& value, const std::string& doc)
{
    EXPECT_LE(value.size(), doc.size());
    EXPECT_EQ(value.find(kSecret), std::string::npos);
    EXPECT_EQ(value.find("lollol"), std::string::npos);
}

class XMLBombTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CCFileUtils::setDocumentsPath(dir.path());
        secretPath = dir.write("secret.txt", kSecret);
    }
    void TearDown() override { CCUserDefault::purgeSharedUserDefault(); }

    // Runs check on every bomb written as a file of this reader's shape.
    void eachBomb(const std::string& root, const std::string& body,
                  const std::function<void(const std::string& path, const std::string& doc)>& check)
    {
        for (const Bomb& bomb : bombs(secretPath)) {
            SCOPED_TRACE(bomb.name);
            const std::string doc = document(bomb, root, body);
            check(dir.write("bomb.xml", doc), doc);
        }
    }

    vqtest::TestDir dir;
    std::string secretPath;
};

TEST_F(XMLBombTest, UserDefaultsReadNoExpandedValue)
{
    eachBomb("userDefaultRoot", "<userDefaultRoot><level>@</level><name>ok</name></userDefaultRoot>",
             [&](const std::string&, const std::string& doc) {
                 CCUserDefault::purgeSharedUserDefault();
                 dir.write("UserDefault.xml", doc);
                 CCUserDefault* ud = CCUserDefault::sharedUserDefault();
                 ASSERT_NE(ud, nullptr);
                 expectHarmless(ud->getStringForKey("level", "default"), doc);
                 expectHarmless(ud->getStringForKey("name", "default"), doc);
             });
}

TEST_F(XMLBombTest, PropertyListsReadNoExpandedValue)
{
    eachBomb("plist", "<plist version=\"1.0\"><dict><key>k</key><string>@</string></dict></plist>",
             [&](const std::string& path, const std::string& doc) {
                 auto* dict = CCFileUtils::dictionaryWithContentsOfFileThreadSafe(path.c_str());
                 ASSERT_NE(dict, nullptr);
                 if (auto* s = dynamic_cast<CCString*>(dict->objectForKey("k")))
                     expectHarmless(s->m_sString, doc);
                 dict->release();
             });
}

TEST_F(XMLBombTest, TileMapsReadNoExpandedValue)
{
    const std::string body =
        "<map version=\"1.0\" orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" "
        "tileheight=\"8\"><properties><property name=\"k\" value=\"@\"/><property name=\"t\">@</property>"
        "</properties></map>";
    // The map without a bomb is read: the checks below look at real properties. (A property's
    // value comes from its attribute; the text form reads empty.)
    std::string plain = "<?xml version=\"1.0\"?>\n" + body;
    for (size_t at = plain.find('@'); at != std::string::npos; at = plain.find('@'))
        plain.replace(at, 1, "v");
    CCTMXMapInfo* control = CCTMXMapInfo::formatWithTMXFile(dir.write("plain.tmx", plain).c_str());
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->getProperties(), nullptr);
    for (const char* key : {"k", "t"})
        ASSERT_NE(control->getProperties()->objectForKey(key), nullptr) << key;
    EXPECT_EQ(control->getProperties()->objectForKey("k")->m_sString, "v");

    // A bombed map is refused whole, or read with both properties harmless.
    eachBomb("map", body, [&](const std::string& path, const std::string& doc) {
        CCTMXMapInfo* info = CCTMXMapInfo::formatWithTMXFile(path.c_str());
        if (!info)
            return;
        auto* props = info->getProperties();
        ASSERT_NE(props, nullptr);
        for (const char* key : {"k", "t"}) {
            ASSERT_NE(props->objectForKey(key), nullptr) << key;
            expectHarmless(props->objectForKey(key)->m_sString, doc);
        }
    });
}

// The SAX events themselves, for readers still to come.
class Collector : public CCSAXDelegator {
public:
    void startElement(void*, const char*, const char** atts) override
    {
        for (int i = 0; atts && atts[i]; i += 2)
            values.push_back(atts[i + 1]);
    }
    void endElement(void*, const char*) override {}
    void textHandler(void*, const char* s, int len) override { values.emplace_back(s, static_cast<size_t>(len)); }
    std::vector<std::string> values;
};

TEST_F(XMLBombTest, SAXEventsCarryNoExpandedText)
{
    eachBomb("r", "<r a=\"@\">@</r>", [&](const std::string& path, const std::string& doc) {
        Collector collector;
        CCSAXParser parser;
        parser.setDelegator(&collector);
        EXPECT_FALSE(parser.parse(path.c_str()));
        for (const std::string& v : collector.values)
            expectHarmless(v, doc);
    });
}

}  // namespace
