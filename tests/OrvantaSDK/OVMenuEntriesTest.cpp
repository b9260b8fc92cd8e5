// Menu entries as the login answer gives them: integers of any JSON type, texts present, null or
// of another type, and the two places an entry is shown.
#include <gtest/gtest.h>

#include "OVMenuInfo.h"

namespace {

// Parses a JSON literal with jsoncpp. A malformed literal fails the test and shows the reader's
// errors, but the value is still returned (left null), so the caller's own checks still run and
// report.
Json::Value parse(const std::string& text)
{
    Json::Value v;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &v, &errors)) << errors;
    return v;
}

TEST(OVMenuEntriesTest, IntegersOfEveryJsonType)
{
    // Each text fills all three integer keys at once. Readings the table pins down: "3.7" drops
    // its fraction to 3, and true is 1. Text without a number, null, lists and objects give 0.
    // 1e12 is held at 2147483647, the largest int32_t.
    const struct {
        const char* value;
        int32_t expected;
    } cases[] = {{R"("3")", 3}, {"3", 3}, {"3.7", 3}, {"null", 0}, {R"("abc")", 0}, {R"("6")", 6},
                 {"true", 1},   {"[]", 0}, {"{}", 0},   {"-2", -2},  {"1e12", 2147483647}};
    for (const auto& c : cases) {
        const std::string field = c.value;
        // The same field text is spliced into all three keys, so one parse checks action,
        // trigger_point and support together.
        const auto entry = OVMenuInfo::ovrMenuInfoFromDictionary(
            parse("{\"action\": " + field + ", \"trigger_point\": " + field + ", \"support\": " + field + "}"));
        ASSERT_TRUE(entry) << c.value;
        EXPECT_EQ(entry->action, c.expected) << c.value;
        EXPECT_EQ(entry->triggerPoint, c.expected) << c.value;
        EXPECT_EQ(entry->support, c.expected) << c.value;
    }
    // An object holding none of the keys still makes an entry, with every integer 0.
    const auto missing = OVMenuInfo::ovrMenuInfoFromDictionary(parse("{}"));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->action, 0);
    EXPECT_EQ(missing->support, 0) << "no support: no menu shows it";
    EXPECT_FALSE(missing->showsOnFloatingMenu());
}

TEST(OVMenuEntriesTest, TextsAreTextsOrAbsent)
{
    // A null "pic_press" gives the empty text, while a number under "url" gives no value at all,
    // so null and a wrong type are told apart.
    const auto entry = OVMenuInfo::ovrMenuInfoFromDictionary(
        parse(R"({"pic": "http://p/1.png", "pic_press": null, "url": 5, "title": "<b>论坛</b>"})"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->pic, std::optional<std::string>("http://p/1.png"));
    EXPECT_EQ(entry->picPressed, std::optional<std::string>("")) << "null gives the empty text";
    EXPECT_EQ(entry->url, std::nullopt) << "a number is no address";
    EXPECT_EQ(entry->title, std::optional<std::string>("<b>论坛</b>")) << "kept as typed";
    const auto none = OVMenuInfo::ovrMenuInfoFromDictionary(parse(R"({"action": 1})"));
    EXPECT_EQ(none->title, std::nullopt);
    // Only a JSON object makes an entry. A list, a number, a text or null gives none.
    for (const char* other : {"[]", "3", R"("x")", "null"})
        EXPECT_FALSE(OVMenuInfo::ovrMenuInfoFromDictionary(parse(other))) << other;
}

TEST(OVMenuEntriesTest, WhereAnEntryShows)
{
    // The rows fit one rule: an entry shows only when support reads exactly 1, and trigger_point
    // bit 1 selects the floating menu while bit 4 selects the browser tabs. So 5 = 1 + 4 gives
    // both, 3 = 1 + 2 gives floating only, and 2 gives neither. Support 2 hides the entry like 0
    // does. Numeric texts count the same as numbers.
    const struct {
        const char* entry;
        bool floating;
        bool tabs;
    } cases[] = {
        {R"({"support": 1, "trigger_point": 1})", true, false},
        {R"({"support": 1, "trigger_point": 3})", true, false},
        {R"({"support": 1, "trigger_point": 2})", false, false},
        {R"({"support": 1, "trigger_point": 5})", true, true},
        {R"({"support": "1", "trigger_point": "4"})", false, true},
        {R"({"support": 0, "trigger_point": 5})", false, false},
        {R"({"support": 2, "trigger_point": 5})", false, false},
        {R"({"trigger_point": 7})", false, false},
    };
    for (const auto& c : cases) {
        const auto entry = OVMenuInfo::ovrMenuInfoFromDictionary(parse(c.entry));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->showsOnFloatingMenu(), c.floating) << c.entry;
        EXPECT_EQ(entry->showsOnBrowserTabs(), c.tabs) << c.entry;
    }
}

TEST(OVMenuEntriesTest, TheListSkipsWhatIsNoEntry)
{
    // menusOf keeps only the object elements, in list order, so these six elements give two
    // entries: "a", then "b".
    const Json::Value list = parse(R"([{"title": "a"}, 3, "x", null, [], {"title": "b"}])");
    const auto entries = OVMenuInfo::menusOf(&list);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, std::optional<std::string>("a"));
    EXPECT_EQ(entries[1].title, std::optional<std::string>("b"));
    // A lone object, a text, null or a number is not a list and gives no entries; so does a null
    // pointer.
    for (const char* other : {R"({"title": "a"})", R"("menus")", "null", "7"}) {
        const Json::Value v = parse(other);
        EXPECT_TRUE(OVMenuInfo::menusOf(&v).empty()) << other;
    }
    EXPECT_TRUE(OVMenuInfo::menusOf(nullptr).empty());
}

}  // namespace
