// The stand-in operator server refuses a request in which one byte of a signature or of a
// scrambled field is wrong, and counts it; the same request unchanged is accepted.
#include <string>

#include <gtest/gtest.h>

#include "OVHttpExchange.h"
#include "OperatorStandIn.h"

namespace {

// Changes the first character of the field's value in the text; false when it is not there.
bool spoil(std::string& text, const std::string& field)
{
    for (const char* mark : {"?", "&"}) {
        const size_t at = text.find(mark + field + "=");
        if (at != std::string::npos && at + field.size() + 2 < text.size()) {
            char& c = text[at + field.size() + 2];
            c = c == 'a' ? 'b' : 'a';
            return true;
        }
    }
    return false;
}

// The request as seen, sent again; with a field named, one character of its value changed.
OVHttpResult replay(const vqtest::OperatorStandIn& standIn, const fakeoperator::SeenRequest& seen,
                    const std::string& field = "")
{
    std::string target = seen.target;
    std::string body = seen.body;
    if (!field.empty()) {
        EXPECT_TRUE(spoil(target, field) || spoil(body, field)) << field;
    }
    OVHttpRequest request;
    request.url = (seen.overTls ? standIn.server.httpsBase() : standIn.server.httpBase()) + target.substr(1);
    request.caFile = standIn.server.caFile();
    request.post = seen.method == "POST";
    request.body = body;
    return performHttp(request);
}

TEST(OperatorStandInTest, OneWrongSignatureByteIsRefusedAndCounted)
{
    vqtest::OperatorStandIn standIn;
    OVPlatform::defaultOVPlatform()->setUserInformation(UserInfomation{"10001", "tok-1", ""});
    standIn.listen(OrvantaAPITagInit);
    standIn.listen(OrvantaAPITagLogin);
    standIn.listen(OrvantaAPITagPay);
    OrvantaAPI::initSDKInfo();
    OrvantaAPI::Login("player1", std::string("abc123"), std::nullopt, std::nullopt);
    OrvantaAPI::doPayWithMoney(6, std::string("123456"), std::string("金币"), std::string("order-7"));
    ASSERT_TRUE(standIn.waitForNotes(3));
    ASSERT_EQ(standIn.server.signatureFailures(), 0u);
    const auto init = standIn.server.requestsTo("api/common/init").at(0);
    const auto login = standIn.server.requestsTo("api/user/login").at(0);
    const auto pay = standIn.server.requestsTo("act/comsume.do").at(0);
    EXPECT_EQ(init.unscrambled.at("di"), OVUtil::DeviceUUID());

    struct Case {
        const fakeoperator::SeenRequest& request;
        const char* field;
    } cases[] = {{init, "par_sig"}, {init, "sig"}, {init, "di"}, {init, "sinfo"},
                 {login, "info"},   {login, "par_sig"}, {pay, "pay_sig"}, {pay, "sig"}};
    size_t refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.route + " " + c.field);
        const OVHttpResult result = replay(standIn, c.request, c.field);
        ASSERT_FALSE(result.error);
        EXPECT_EQ(result.bytes, "{\"msg_code\":1001,\"msg_desc\":\"sig error\"}");
        EXPECT_EQ(standIn.server.signatureFailures(), ++refused);
    }
    // Unchanged, each is accepted again.
    for (const auto* seen : {&init, &login, &pay})
        EXPECT_EQ(replay(standIn, *seen).bytes.find("sig error"), std::string::npos) << seen->route;
    EXPECT_EQ(standIn.server.signatureFailures(), refused);
}

}  // namespace
