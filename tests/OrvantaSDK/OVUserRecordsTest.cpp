// The account records read from login, remark and registration answers: the "mid" and "umid"
// rule, absent against null values, values kept in their own type, the remark's "无", and the
// three texts the game reads whatever the answer holds.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "JsonText.h"

#include "OVSystemMsgInfo.h"
#include "OVVcodeInfo.h"
#include "UserInfomation.h"

namespace {

using vqtest::parseJson;

// Fails the test when no record is made, but returns a default UserInfomation so a caller's loop
// goes on with every field empty.
UserInfomation user(const std::string& text)
{
    const Json::Value answer = parseJson(text);
    std::optional<UserInfomation> u = UserInfomation::userInfomationWithDictionary(&answer);
    EXPECT_TRUE(u);
    return u.value_or(UserInfomation());
}

TEST(OVUserRecordsTest, TheLoginAnswerFillsEveryField)
{
    // Fields keep the answer's own JSON values: mid 12345 becomes the text "12345", vip and
    // msg_code stay numbers, menus a list and drogue an object.
    const UserInfomation u = user(R"({"username": "alice", "nickname": "<b>爱丽丝</b>", "mid": 12345,
        "access_token": "tok", "msg_desc": "登录成功", "msg_code": 2000, "vip": 3, "grade": "1",
        "avatar": "http://a/p.png", "phone": "", "security_num": "138", "gender": 1, "expires_in": "7200",
        "emi": "emi-1", "menus": [{"title": "论坛"}], "drogue": {"icon": "x"}})");
    EXPECT_EQ(u.mid, "12345") << "a number becomes its text";
    EXPECT_EQ(u.userNameText(), "alice");
    EXPECT_EQ(u.nickNameText(), "<b>爱丽丝</b>");
    EXPECT_EQ(u.tokenText(), "tok");
    EXPECT_EQ(u.avatarUrlText(), "http://a/p.png");
    EXPECT_EQ(u.emiText(), "emi-1");
    ASSERT_TRUE(u.vip);
    EXPECT_TRUE(u.vip->isInt()) << "vip stays a number";
    EXPECT_TRUE(u.msg_code->isInt());
    EXPECT_EQ(u.securityPhone->asString(), "138");
    EXPECT_EQ(u.expiresIn->asString(), "7200");
    EXPECT_TRUE(u.menus->isArray());
    EXPECT_TRUE(u.drogue->isObject());
}

TEST(OVUserRecordsTest, MemberIdAndTheGameTexts)
{
    // mid comes from "mid" whenever the key is present, even as null (giving ""); "umid" is read
    // only when "mid" is absent, so 88 gives "88". Other types become text: [1] gives "[1]" and
    // true gives "1". tokenText and avatarUrlText give "" for null or an object and the text of a
    // number ("1.5", "5"). A top-level list still makes a record, with every text empty.
    const struct {
        const char* answer;
        std::optional<std::string> mid;
        const char* token;   // what the game reads
        const char* avatar;
    } cases[] = {
        {R"({"mid": "77", "umid": "88", "access_token": "t", "avatar": "a"})", "77", "t", "a"},
        {R"({"umid": 88})", "88", "", ""},
        {R"({"mid": null, "umid": "88"})", "", "", ""},  // null is a value: umid is not asked
        {R"({"access_token": null, "avatar": null})", std::nullopt, "", ""},
        {R"({"mid": [1], "access_token": {"a": 1}, "avatar": 5})", "[1]", "", "5"},
        {R"({"mid": true, "access_token": 1.5})", "1", "1.5", ""},
        {R"([1, 2])", std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const UserInfomation u = user(c.answer);
        EXPECT_EQ(u.mid, c.mid);
        EXPECT_EQ(u.tokenText(), c.token);
        EXPECT_EQ(u.avatarUrlText(), c.avatar);
        // midText is mid when set and "" otherwise, for every case.
        EXPECT_EQ(u.midText(), u.mid.value_or(""));
    }
    // Absent and null differ in the record, not in what the game reads.
    const UserInfomation absent = user("{}");
    // An absent avatar leaves avatarUrl unset, while null stores a JSON null that reads as "".
    const UserInfomation nulls = user(R"({"avatar": null})");
    EXPECT_FALSE(absent.avatarUrl);
    ASSERT_TRUE(nulls.avatarUrl);
    EXPECT_EQ(nulls.avatarUrl->asString(), "");
    // A null pointer makes no record.
    EXPECT_FALSE(UserInfomation::userInfomationWithDictionary(nullptr));
}

TEST(OVUserRecordsTest, RemarkElements)
{
    // A missing or empty remark reads as the text "无", null reads as "", and the number 0 reads as
    // "0".
    const struct {
        const char* element;
        const char* remark;
    } cases[] = {
        {R"({"mid": "1"})", "无"},
        {R"({"remark": ""})", "无"},
        {R"({"remark": null})", ""},
        {R"({"remark": "大号"})", "大号"},
        {R"({"remark": 0})", "0"},
    };
    for (const auto& c : cases) {
        const Json::Value element = parseJson(c.element);
        const auto info = OVEvenUsersInfo::evenUsersInfoWithDictionary(&element);
        ASSERT_TRUE(info) << c.element;
        EXPECT_EQ(UserInfomation::textOf(info->remark), c.remark) << c.element;
    }
    // The other keys keep their JSON types: appId stays an int, and a null lastTime is kept and
    // reads as "".
    const Json::Value full = parseJson(R"({"appId": 100081, "mid": "9", "lastAppName": "潜艇", "lastTime": null})");
    const auto info = OVEvenUsersInfo::evenUsersInfoWithDictionary(&full);
    EXPECT_TRUE(info->appId->isInt());
    EXPECT_EQ(info->lastAppName->asString(), "潜艇");
    EXPECT_EQ(info->lastTime->asString(), "");
    EXPECT_FALSE(OVEvenUsersInfo::evenUsersInfoWithDictionary(nullptr));
}

TEST(OVUserRecordsTest, RegistrationAnswerKeepsNull)
{
    // A null token is kept as a present JSON null, and a missing nickname has no value. An answer
    // that is not an object leaves every field empty instead of failing.
    const RegisterAccountInfo r = RegisterAccountInfo::initWithDict(
        parseJson(R"({"username": "bob", "mid": 5, "token": null, "error_code": 0, "error_msg": ""})"));
    EXPECT_EQ(r.userName->asString(), "bob");
    EXPECT_TRUE(r.mid->isInt());
    ASSERT_TRUE(r.token);
    EXPECT_TRUE(r.token->isNull());
    EXPECT_FALSE(r.nickName);
    EXPECT_EQ(r.errorCode->asInt(), 0);
    const RegisterAccountInfo none = RegisterAccountInfo::initWithDict(parseJson("[]"));
    EXPECT_FALSE(none.userName);
}

TEST(OVUserRecordsTest, MessageRecordReadsItsNineKeys)
{
    // Numbers under content_type and read are read as texts "2" and "1". An id list gives 0, and
    // an object under read gives no value.
    const auto m = OVSystemMsgInfo::systemMsgInfoFromDictionary(parseJson(R"({"id": "42", "sender_nickname": "奥凡",
        "title": "T", "url": "http://u", "content_type": 2, "content": "<p>c</p>", "source": "system",
        "publish_time": "2015-01-01", "read": 1})"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->msgID, 42);
    EXPECT_EQ(m->senderNickName, "奥凡");
    EXPECT_EQ(m->detailUrl, "http://u");
    EXPECT_EQ(m->contentType, "2");
    EXPECT_EQ(m->publishTime, "2015-01-01");
    EXPECT_EQ(m->isReaded, "1");
    const auto odd = OVSystemMsgInfo::systemMsgInfoFromDictionary(parseJson(R"({"id": [3], "read": {"a": 1}})"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->msgID, 0);
    EXPECT_EQ(odd->isReaded, std::nullopt);
}

TEST(OVUserRecordsTest, CaptchaAnswerAndItsLimits)
{
    // The keys come out one per character with brackets, commas and spaces left out: "[a, b,c]"
    // gives a, b and c. A null success still reads as "".
    const Json::Value answer = parseJson(R"({"image": "aGk=\n", "selectionCode": "[a, b,c]", "success": null})");
    const auto info = OVVcodeInfo::vcoeInfoWithDictionary(&answer);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->imageBytes(), "hi");
    EXPECT_EQ(info->keyCharacters(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(info->isSuccess->asString(), "") << "null reads as the empty text";
    EXPECT_FALSE(OVVcodeInfo::vcoeInfoWithDictionary(nullptr));

    OVVcodeInfo big;
    // Each 4 base64 characters decode to 3 bytes, so kMaxImageBytes / 3 * 4 characters give
    // kMaxImageBytes / 3 * 3 bytes. Integer division makes that at most 2 bytes short of the
    // limit.
    big.imageString = Json::Value(std::string(OVVcodeInfo::kMaxImageBytes / 3 * 4, 'A'));
    EXPECT_GE(big.imageBytes().value_or("").size(), OVVcodeInfo::kMaxImageBytes - 2) << "up to 8 MiB is allowed";
    // Eight more characters decode to six more bytes, which passes kMaxImageBytes, so no bytes
    // come back.
    big.imageString = Json::Value(std::string(OVVcodeInfo::kMaxImageBytes / 3 * 4 + 8, 'A'));
    EXPECT_FALSE(big.imageBytes()) << "past 8 MiB";
    // A run of N letters with no separators gives N keys, so exactly kMaxSelectionCharacters
    // letters are kept and one more makes the whole list refused.
    big.selectionCode = Json::Value(std::string(OVVcodeInfo::kMaxSelectionCharacters, 'x'));
    EXPECT_EQ(big.keyCharacters()->size(), OVVcodeInfo::kMaxSelectionCharacters);
    big.selectionCode = Json::Value(std::string(OVVcodeInfo::kMaxSelectionCharacters + 1, 'x'));
    EXPECT_FALSE(big.keyCharacters());
    big.selectionCode = Json::Value(8);
    EXPECT_FALSE(big.keyCharacters()) << "a number is no key list";
}

}  // namespace
