/*
 * Runs the engine's SAX parser over small XML files and checks the event stream a delegate
 * receives. Recorder flattens each start, end and text callback into one line and keeps every
 * context pointer it was handed. The fixture's parse() builds a fresh parser for each call,
 * attaches the shared Recorder, and checks afterwards that every callback carried that parser as
 * its context. Files come from plain files, from inside a zip archive, and from prepared test
 * data.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "CCSAXParser.h"
#include "TestDir.h"

using namespace core2d;

namespace {

// Writes every event as one line: "<name a=1 b=2", ">name", "'text'".
class Recorder : public CCSAXDelegator {
public:
    void startElement(void* ctx, const char* name, const char** atts) override
    {
        contexts.push_back(ctx);
        std::string line = std::string("<") + name;
        // Attributes arrive as a flat name, value, name, value list ended by a null entry, so the
        // loop steps by two; a null list yields a bare "<name".
        for (int i = 0; atts && atts[i]; i += 2)
            line += std::string(" ") + atts[i] + "=" + atts[i + 1];
        events.push_back(line);
    }
    void endElement(void* ctx, const char* name) override
    {
        contexts.push_back(ctx);
        events.push_back(std::string(">") + name);
    }
    void textHandler(void* ctx, const char* s, int len) override
    {
        contexts.push_back(ctx);
        std::string t(s, static_cast<size_t>(len));
        // Runs made only of spaces and newlines, such as the breaks between tags, are dropped; any
        // other character keeps the whole run.
        if (t.find_first_not_of(" \n") != std::string::npos)
            events.push_back("'" + t + "'");
    }
    std::string joined() const
    {
        std::string out;
        for (const std::string& e : events)
            out += e + "|";
        return out;
    }
    std::vector<std::string> events;
    std::vector<void*> contexts;
};

class SAXParserTest : public ::testing::Test {
protected:
    // Popup notification is off for each test, so the missing and broken files below only fail
    // their parse, and TearDown turns it back on.
    void SetUp() override { CCFileUtils::setIsPopupNotify(false); }
    void TearDown() override { CCFileUtils::setIsPopupNotify(true); }
    bool parse(const std::string& path)
    {
        CCSAXParser parser;
        EXPECT_TRUE(parser.init("UTF-8"));
        parser.setDelegator(&recorder);
        // Every recorded context must equal this parser, so a delegate can find the parser it was
        // called from.
        bool ok = parser.parse(path.c_str());
        for (void* ctx : recorder.contexts)
            EXPECT_EQ(ctx, &parser);
        return ok;
    }
    vqtest::TestDir dir;
    Recorder recorder;
};

}  // namespace

TEST_F(SAXParserTest, ReportsElementsAttributesAndText)
{
    std::string path = dir.write("m.tmx",
                                 "<?xml version=\"1.0\"?>\n<map version=\"1.0\" width=\"2\">\n"
                                 "<layer name=\"a&amp;b\"><data encoding=\"base64\">QUJD</data></layer>\n"
                                 "<tileset/></map>\n");
    // The "&amp;" entity reaches the delegate already decoded, and the self-closing tileset still
    // yields both a start and an end event.
    EXPECT_TRUE(parse(path));
    EXPECT_EQ(recorder.joined(),
              "<map version=1.0 width=2|<layer name=a&b|<data encoding=base64|'QUJD'|>data|>layer|"
              "<tileset|>tileset|>map|");
}

TEST_F(SAXParserTest, ReadsFromArchivesAndFailsOnBadInput)
{
    // The archive holds one deflated entry, and the parse path names that entry as if the archive
    // were a directory.
    zipFile zf = zipOpen64(dir.file("maps.zip").c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    zip_fileinfo info = {};
    const std::string doc = "<map><layer/></map>";
    ASSERT_EQ(zipOpenNewFileInZip64(zf, "m.tmx", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0), ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zf, doc.data(), static_cast<unsigned>(doc.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
    EXPECT_TRUE(parse(dir.file("maps.zip/m.tmx")));
    EXPECT_EQ(recorder.joined(), "<map|<layer|>layer|>map|");

    // The recorder is not cleared between these parses, so only each result is checked: a missing
    // file, an empty file, mismatched tags and bytes that are not XML must all fail.
    EXPECT_FALSE(parse(dir.file("none.tmx")));
    EXPECT_FALSE(parse(dir.write("empty.tmx", "")));
    EXPECT_FALSE(parse(dir.write("broken.tmx", "<map><layer></map>")));
    // The explicit length of 10 keeps the leading zero byte, which a plain C-string constructor
    // would cut off.
    EXPECT_FALSE(parse(dir.write("garbage.tmx", std::string("\x00\x01\x02garbage", 10))));
}

TEST_F(SAXParserTest, EntityBombAndExternalEntityFailCleanly)
{
    for (const char* name : {"billion_laughs.tmx", "external_entity.tmx"}) {
        recorder.events.clear();
        // Both files must fail to parse.
        EXPECT_FALSE(parse(std::string(VQ_TEST_DATA_DIR) + "/fileutils/" + name)) << name;
        // Whatever events came before the failure must not contain either marker string.
        for (const std::string& e : recorder.events) {
            EXPECT_EQ(e.find("lollol"), std::string::npos) << name;
            EXPECT_EQ(e.find("root:"), std::string::npos) << name;
        }
    }
}
