// The start-up answer's records, the update record and the login-refusal notice, read from
// answers of the right shape and of every wrong one (null, numbers, lists where texts or
// objects belong).
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "JsonText.h"

#include "OVInitInfo.h"
#include "OVNewVersionIPA.h"
#include "OVUserCloseTest.h"

namespace {

using vqtest::parseJson;

TEST(OVRecordsTest, InitAnswer)
{
    const auto info = OVInitInfo::InitInfoWithDictionary(parseJson(R"({
        "msg_code": 2000, "msg_desc": "成功", "sov": "1.0",
        "msg_loop_action": {"fqcy_msg": 5, "fqcy_ann": "10", "fqcy_url": "http://m.example/"},
        "reg_limit": {"username_min": 2, "username_max": 10, "password_min": 6, "password_max": 16, "allow_chinese": 0},
        "third_logins": [{"type": 3, "support": 0, "pic": "", "pic_press": "", "url": "", "title": "QQ"},
                         {"type": 4, "support": 1, "url": "http://w.example/"}],
        "third_regists": [{"type": 2, "support": 1}],
        "advs": [{"id": 7, "title": "活动", "pic": "http://p/", "url": "http://a/", "trigger_point": 3},
                 {"trigger_point": 0}],
        "frequency_limits": [{"res": "login", "interval": 60, "times": 5, "roll": 1}]})"));
    ASSERT_TRUE(info);
    // The numeric msg_code 2000 is kept as the text "2000", while the text "10" under fqcy_ann is
    // read as the integer 10.
    EXPECT_EQ(info->msgCode, "2000");
    EXPECT_EQ(info->msgDesc, "成功");
    ASSERT_TRUE(info->msg_loop_action);
    EXPECT_EQ(info->msg_loop_action->fqcy_msg, 5);
    EXPECT_EQ(info->msg_loop_action->fqcy_ann, 10);
    EXPECT_EQ(info->msg_loop_action->fqcyUrl, "http://m.example/");
    ASSERT_TRUE(info->reg_limit);
    EXPECT_EQ(info->reg_limit->password_max, 16);
    // Each third_logins element becomes a record. An empty pic_press stays "" while a missing pic
    // has no value, and support 0 keeps the record in the list.
    const auto logins = info->thirdLoginRecords();
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[0]->type, 3);
    EXPECT_EQ(logins[0]->support, 0);  // listed, yet not offered
    EXPECT_EQ(logins[0]->picPressed, "");
    EXPECT_EQ(logins[1]->url, "http://w.example/");
    EXPECT_EQ(logins[1]->pic, std::nullopt);
    EXPECT_EQ(info->thirdRegistRecords().at(0)->type, 2);
    const auto advs = info->advRecords();
    ASSERT_EQ(advs.size(), 2u);
    EXPECT_EQ(advs[0]->adId, "7");
    // trigger_point is a bit set: 3 has bits 1 and 2 set, and 0 has none.
    EXPECT_EQ(advs[0]->trigger_point & 1, 1);
    EXPECT_EQ(advs[0]->trigger_point & 2, 2);
    EXPECT_EQ(advs[1]->trigger_point, 0);
    // frequency_limits stays raw JSON; an element is only read when passed to
    // frequencylimitWithDictionary, which reads roll 1 as true.
    const auto limit = frequency_limit::frequencylimitWithDictionary(info->frequency_limits[0]);
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->res, "login");
    EXPECT_TRUE(limit->roll);

    // A bare answer still makes a record. It has no loop action, and advs stays JSON null, so
    // advRecords is empty.
    const auto bare = OVInitInfo::InitInfoWithDictionary(parseJson(R"({"msg_code": "5000", "msg_desc": "维护中"})"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->msgCode, "5000");
    EXPECT_FALSE(bare->msg_loop_action);
    EXPECT_TRUE(bare->advs.isNull());
    EXPECT_TRUE(bare->advRecords().empty());
}

TEST(OVRecordsTest, WrongTypesReadAsNothingOrTheirNumber)
{
    // msg_desc: null gives "", 12 and true give "12" and "1", and a list or object gives no value.
    // msg_loop_action is read only from an object. Its fqcy_msg takes leading digits ("12abc"
    // gives 12), cuts 3.9 to 3, holds 1e300 at 2147483647, and gives 0 for a list or digitless
    // text. advRecords keeps only the objects of a JSON array, so [1, null, {"url": 5}, []] gives
    // one record.
    struct Case {
        const char* json;
        std::optional<std::string> msgDesc;
        bool loop;
        int fqcyMsg;
        bool advsList;
        size_t advRecords;
    } cases[] = {
        {R"({"msg_desc": null, "msg_loop_action": null, "advs": null})", "", false, 0, false, 0},
        {R"({"msg_desc": 12, "msg_loop_action": [1], "advs": {"a": 1}})", "12", false, 0, false, 0},
        {R"({"msg_desc": [1], "msg_loop_action": "x", "advs": "x"})", std::nullopt, false, 0, false, 0},
        {R"({"msg_desc": {}, "msg_loop_action": {"fqcy_msg": "12abc"}, "advs": [1, null, {"url": 5}, []]})",
         std::nullopt, true, 12, true, 1},
        {R"({"msg_desc": true, "msg_loop_action": {"fqcy_msg": "abc"}, "advs": []})", "1", true, 0, true, 0},
        {R"({"msg_loop_action": {"fqcy_msg": 3.9, "fqcy_url": null}})", std::nullopt, true, 3, false, 0},
        {R"({"msg_loop_action": {"fqcy_msg": [5], "fqcy_url": [1]}})", std::nullopt, true, 0, false, 0},
        {R"({"msg_loop_action": {"fqcy_msg": 1e300}})", std::nullopt, true, 2147483647, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto info = OVInitInfo::InitInfoWithDictionary(parseJson(c.json));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->msgDesc, c.msgDesc);
        EXPECT_EQ(static_cast<bool>(info->msg_loop_action), c.loop);
        if (info->msg_loop_action) {
            EXPECT_EQ(info->msg_loop_action->fqcy_msg, c.fqcyMsg);
        }
        EXPECT_EQ(info->advs.isArray(), c.advsList);
        EXPECT_EQ(info->advRecords().size(), c.advRecords);
    }
    // fqcy_url follows the same text rule: null gives "", a list gives no value.
    const auto nullUrl = OVInitInfo::InitInfoWithDictionary(parseJson(R"({"msg_loop_action": {"fqcy_url": null}})"));
    EXPECT_EQ(nullUrl->msg_loop_action->fqcyUrl, "");
    const auto listUrl = OVInitInfo::InitInfoWithDictionary(parseJson(R"({"msg_loop_action": {"fqcy_url": [1]}})"));
    EXPECT_EQ(listUrl->msg_loop_action->fqcyUrl, std::nullopt);

    // For answers that are not objects the pointer factories give nothing.
    // userCloseTestFromDictionary returns a value instead, with no tip and state 0.
    for (const char* nothing : {"null", "[]", "\"x\"", "3"}) {
        EXPECT_FALSE(OVInitInfo::InitInfoWithDictionary(parseJson(nothing))) << nothing;
        EXPECT_FALSE(OVNewVersionIPA::newVersionWithDictionary(parseJson(nothing))) << nothing;
        EXPECT_FALSE(adv::advWithDictionary(parseJson(nothing))) << nothing;
        EXPECT_FALSE(third_login::thirdloginWithDictionary(parseJson(nothing))) << nothing;
        const OVUserCloseTest empty = OVUserCloseTest::userCloseTestFromDictionary(parseJson(nothing));
        EXPECT_EQ(empty.tipMsg, std::nullopt);
        EXPECT_EQ(empty.state, 0);
    }
}

TEST(OVRecordsTest, UpdateAnswer)
{
    // size reads numbers and numeric text (1536.5), reads true as 1, and gives 0 otherwise. force
    // is true for 1, "YES", "0001" and " true", and false for "no", "0" and null.
    struct Case {
        const char* json;
        double size;
        bool force;
    } cases[] = {
        {R"({"size": 1536, "force": 1})", 1536.0, true},
        {R"({"size": "1536.5", "force": "YES"})", 1536.5, true},
        {R"({"force": "no"})", 0, false},
        {R"({"size": null, "force": "0001"})", 0, true},
        {R"({"size": "big", "force": "0"})", 0, false},
        {R"({"size": [1], "force": null})", 0, false},
        {R"({"size": true, "force": " true"})", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto update = OVNewVersionIPA::newVersionWithDictionary(parseJson(c.json));
        ASSERT_TRUE(update);
        EXPECT_DOUBLE_EQ(update->size, c.size);
        EXPECT_EQ(update->isForce, c.force);
    }
    // version_code 10 becomes the text "10", and the answer's "msg" fills updateContent.
    const auto full = OVNewVersionIPA::newVersionWithDictionary(parseJson(
        R"({"msg_code": 2000, "version_code": 10, "version_name": "1.1", "download_url": "http://d/",
            "msg": "新功能", "time": "2015-01-01"})"));
    EXPECT_EQ(full->version_code, "10");
    EXPECT_EQ(full->download_url, "http://d/");
    EXPECT_EQ(full->updateContent, "新功能");
    EXPECT_EQ(full->time, "2015-01-01");
}

TEST(OVRecordsTest, LoginRefusalNotice)
{
    // The tip keeps a text, turns null into "" and gives no value for a list. state reads a number
    // or numeric text, and anything else gives 0.
    struct Case {
        const char* json;
        std::optional<std::string> tip;
        int state;
    } cases[] = {
        {R"({"msg": "帐号已冻结", "state": 0})", "帐号已冻结", 0},
        {R"({"msg": "稍后再试", "state": 1})", "稍后再试", 1},
        {R"({"state": "1"})", std::nullopt, 1},
        {R"({"msg": null, "state": null})", "", 0},
        {R"({"msg": ["x"], "state": {"a": 1}})", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const OVUserCloseTest notice = OVUserCloseTest::userCloseTestFromDictionary(parseJson(c.json));
        EXPECT_EQ(notice.tipMsg, c.tip);
        EXPECT_EQ(notice.state, c.state);
    }
}

}  // namespace
