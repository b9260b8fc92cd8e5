// The message and notice models read from the message server's answers: the key mapping, absent,
// null and odd values, the three readings of "read", the list's counts and the strip's pages.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/json.h>

#include "OVSystemMsgInfo.h"
#include "OVSystemNoticeInfo.h"

namespace {

// Parses a JSON literal. On a syntax error the test fails and names the offending text, and a null
// value is returned so the caller's checks still run.
Json::Value parseMessageJson(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
    return value;
}

using Text = std::optional<std::string>;

TEST(OVMessageModelsTest, AMessageTakesEachKeyIntoItsField)
{
    // Shows which answer key fills which field: "sender_nickname", "url", "publish_time" and
    // "read" land in senderNickName, detailUrl, publishTime and isReaded. "extra" is not kept. The
    // id text "42" becomes the integer 42, while content_type and read stay texts.
    const auto m = OVSystemMsgInfo::systemMsgInfoFromDictionary(
        parseMessageJson(R"({"id": "42", "sender_nickname": "奥凡", "title": "<b>标题</b>", "url": "http://u", "content_type": "2",
                  "content": "<p>c</p>", "source": "system", "publish_time": "2015-01-01 12:00", "read": "1",
                  "extra": "ignored"})"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->msgID, 42);
    EXPECT_EQ(m->senderNickName, Text("奥凡"));
    EXPECT_EQ(m->title, Text("<b>标题</b>"));
    EXPECT_EQ(m->detailUrl, Text("http://u"));
    EXPECT_EQ(m->contentType, Text("2"));
    EXPECT_EQ(m->content, Text("<p>c</p>"));
    EXPECT_EQ(m->source, Text("system"));
    EXPECT_EQ(m->publishTime, Text("2015-01-01 12:00"));
    EXPECT_EQ(m->isReaded, Text("1"));

    // With no keys the record still exists: msgID is 0 and every text field has no value.
    const auto empty = OVSystemMsgInfo::systemMsgInfoFromDictionary(parseMessageJson("{}"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->msgID, 0);
    for (const Text* field : {&empty->senderNickName, &empty->title, &empty->detailUrl, &empty->contentType,
                              &empty->content, &empty->source, &empty->publishTime, &empty->isReaded})
        EXPECT_EQ(*field, std::nullopt);

    // Any answer that is not a JSON object gives a null pointer rather than a record.
    for (const char* notObject : {"[]", "null", "\"msg\"", "3"})
        EXPECT_EQ(OVSystemMsgInfo::systemMsgInfoFromDictionary(parseMessageJson(notObject)), nullptr) << notObject;
}

TEST(OVMessageModelsTest, IdentifiersAndTextsOfAnyJsonType)
{
    struct Row {
        const char* json;
        int32_t id;
        Text title;
    };
    // Id readings: leading digits are taken ("42abc" gives 42), text without digits gives 0, and
    // true gives 1. Values out of range are held at the int32_t limits (4294967296 and 1e300 at
    // INT32_MAX, "-99999999999" at INT32_MIN). Fractions are cut toward zero (-7.9 gives -7), and
    // a list gives 0. Title: null is "", a number or bool becomes its text, and a list or object
    // has no value.
    const std::vector<Row> rows = {
        {R"({"id": 42, "title": null})", 42, Text("")},
        {R"({"id": "42abc", "title": 7})", 42, Text("7")},
        {R"({"id": "abc", "title": true})", 0, Text("1")},
        {R"({"id": null, "title": []})", 0, std::nullopt},
        {R"({"id": true, "title": {}})", 1, std::nullopt},
        {R"({"id": 4294967296})", INT32_MAX, std::nullopt},
        {R"({"id": "-99999999999"})", INT32_MIN, std::nullopt},
        {R"({"id": 1e300})", INT32_MAX, std::nullopt},
        {R"({"id": -7.9})", -7, std::nullopt},
        {R"({"id": [1]})", 0, std::nullopt},
    };
    for (const Row& row : rows) {
        const auto m = OVSystemMsgInfo::systemMsgInfoFromDictionary(parseMessageJson(row.json));
        ASSERT_TRUE(m) << row.json;
        EXPECT_EQ(m->msgID, row.id) << row.json;
        EXPECT_EQ(m->title, row.title) << row.json;
        // For every row idText is the decimal text of msgID, including the clamped and negative
        // ones.
        EXPECT_EQ(m->idText(), std::to_string(row.id));
    }
}

TEST(OVMessageModelsTest, TheThreeReadersOfRead)
{
    struct Row {
        const char* read;  // JSON value, or null for no key
        bool readForList;
        bool unreadForMenu;
        bool readBackground;
    };
    // The three readers differ. isReadForList holds only when read is 1, as a number, as "1", or
    // as "1 " with a trailing space. isUnreadForMenu holds only when it reads 0, which includes
    // null, no key and "yes". hasReadBackground holds whenever it is not 0. So "2" and "-1" get
    // the read background, yet are neither read for the list nor unread for the menu.
    const std::vector<Row> rows = {
        {"\"1\"", true, false, true},   {"\"0\"", false, true, false}, {"\"2\"", false, false, true},
        {"1", true, false, true},       {"0", false, true, false},     {"\"-1\"", false, false, true},
        {"null", false, true, false},   {nullptr, false, true, false}, {"\"yes\"", false, true, false},
        {"\"1 \"", true, false, true},
    };
    for (const Row& row : rows) {
        // A null pointer in the row means the answer carries no "read" key at all.
        const std::string json = row.read ? std::string("{\"read\": ") + row.read + "}" : "{}";
        const auto m = OVSystemMsgInfo::systemMsgInfoFromDictionary(parseMessageJson(json));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->isReadForList(), row.readForList) << json;
        EXPECT_EQ(m->isUnreadForMenu(), row.unreadForMenu) << json;
        EXPECT_EQ(m->hasReadBackground(), row.readBackground) << json;
    }
}

TEST(OVMessageModelsTest, TheListCountsReadAndUnreadInAnswerOrder)
{
    // Only object elements of "msgs" are kept (ids 1, 2 and "3"); "junk", 5 and null are skipped.
    // readCount counts only entries read for the list, so id 1 alone. The rest, including read
    // "2", are unread, giving unreadIds "2" and "3" as texts in answer order.
    const OVSystemMsgList list = OVSystemMsgList::fromAnswer(parseMessageJson(
        R"({"msgs": [{"id": 1, "read": "1"}, "junk", {"id": 2, "read": "0"}, 5, {"id": "3", "read": "2"}, null]})"));
    ASSERT_EQ(list.messages.size(), 3u);
    EXPECT_EQ(list.readCount, 1);
    EXPECT_EQ(list.unreadCount(), 2);
    EXPECT_EQ(list.unreadIds, (std::vector<std::string>{"2", "3"}));
    ASSERT_EQ(list.unreadMessages.size(), 2u);
    // unreadMessages must compare equal to the matching entries of messages, positions 1 and 2.
    EXPECT_EQ(list.unreadMessages[0], list.messages[1]);
    EXPECT_EQ(list.unreadMessages[1], list.messages[2]);

    // A missing, null, object or text "msgs", or an answer that is not an object, gives an empty
    // list with readCount 0 and no unread ids.
    for (const char* answer : {"{}", R"({"msgs": null})", R"({"msgs": {"id": 1}})", R"({"msgs": "x"})", "[]", "null"}) {
        const OVSystemMsgList none = OVSystemMsgList::fromAnswer(parseMessageJson(answer));
        EXPECT_TRUE(none.messages.empty()) << answer;
        EXPECT_EQ(none.readCount, 0);
        EXPECT_TRUE(none.unreadIds.empty());
    }
}

TEST(OVMessageModelsTest, ANoticeTakesEachKeyIntoItsFieldWithTheFronFactory)
{
    // The notice factory maps "id" to noticeId as text (9 gives "9"), "publish_time" to sendDate
    // and "url" to detailUrl. A null title becomes the empty text, and "more" is not kept.
    const auto n = OVSystemNoticeInfo::systemNoticeInfoFronDictionary(
        parseMessageJson(R"({"id": 9, "sender_nickname": "s", "content_type": "2", "content": "<b>x</b>", "source": "o",
                  "publish_time": "2015-01-01", "title": null, "url": "http://d", "more": 1})"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->noticeId, Text("9"));
    EXPECT_EQ(n->senderNickname, Text("s"));
    EXPECT_EQ(n->contentType, Text("2"));
    EXPECT_EQ(n->content, Text("<b>x</b>"));
    EXPECT_EQ(n->source, Text("o"));
    EXPECT_EQ(n->sendDate, Text("2015-01-01"));
    EXPECT_EQ(n->title, Text(""));
    EXPECT_EQ(n->detailUrl, Text("http://d"));

    const auto empty = OVSystemNoticeInfo::systemNoticeInfoFronDictionary(parseMessageJson("{}"));
    ASSERT_TRUE(empty);
    for (const Text* field : {&empty->noticeId, &empty->senderNickname, &empty->contentType, &empty->content,
                              &empty->source, &empty->sendDate, &empty->title, &empty->detailUrl})
        EXPECT_EQ(*field, std::nullopt);

    // noticesOfAnswer reads the "anns" list and skips non-objects, so [A, 1, B] gives two notices
    // with B second.
    const auto notices = OVSystemNoticeInfo::noticesOfAnswer(parseMessageJson(R"({"anns": [{"title": "A"}, 1, {"title": "B"}]})"));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1]->title, Text("B"));
    // Without a list under "anns", or with a null answer, no notices come back.
    for (const char* answer : {"{}", R"({"anns": {}})", R"({"anns": "x"})", "null"})
        EXPECT_TRUE(OVSystemNoticeInfo::noticesOfAnswer(parseMessageJson(answer)).empty()) << answer;
}

TEST(OVMessageModelsTest, TheStripsPagesWrapAroundTheNotices)
{
    // For two or more notices the pages wrap: the last notice is put before the first and the
    // first after the last, so 3 notices give 3, 1, 2, 3, 1. One notice gets a single page and
    // none gets no pages.
    EXPECT_EQ(ovNoticePageTags(0), std::vector<size_t>{});
    EXPECT_EQ(ovNoticePageTags(1), std::vector<size_t>{1});
    EXPECT_EQ(ovNoticePageTags(2), (std::vector<size_t>{2, 1, 2, 1}));
    EXPECT_EQ(ovNoticePageTags(3), (std::vector<size_t>{3, 1, 2, 3, 1}));
}

}  // namespace
