// vq_operator_seeds <corpus folder>
// Seeds for the operator package's readers: bundle pictures (scale 1 and 2, and one whose
// header claims a picture too large to decode), store files (good, truncated, wrong shapes),
// channel files (good, without the key, not a property list), and the operator stand-in's
// answers as replies (with their character set) and as start-up answers.
#include <cctype>
#include <cstdio>
#include <string>

#include "FakeOperatorServer.h"
#include "FixtureFile.h"
#include "OrvantaBundleWriter.h"

using namespace vqfixture;

int main(int argc, char** argv)
{
    // A wrong argument count exits with 2, which keeps it apart from the status 1 that reports a
    // failed write at the end.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vq_operator_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const std::string root = argv[1];
    bool ok = true;
    // writeFile is called before ok is read, so the && never skips a write: one failed file marks
    // the run as failed, and every later file is still attempted.
    auto put = [&](const std::string& name, const std::string& bytes) { ok = writeFile(root, name, bytes) && ok; };

    put("operator_image/return.png", orvantaPicturePng("ovt_return", 1));
    put("operator_image/button@2x.png", orvantaPicturePng("ovt_orange_button_normal", 2));
    std::string huge = orvantaPicturePng("ovt_page_normal", 1);
    // Bytes 16 to 23 of a PNG are the header chunk's big-endian width and height. The pattern
    // writes 00 00 13 88 into each field and leaves the pixel data that the real size was drawn
    // for.
    for (int i = 16; i < 24; ++i)
        huge[static_cast<size_t>(i)] = i % 4 == 2 ? '\x13' : i % 4 == 3 ? '\x88' : '\0';  // 5000 x 5000
    put("operator_image/claims-too-large.png", huge);
    static const char kGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04"
                                         "\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";
    // The byte count is sizeof minus the literal's closing NUL. The length form of the string
    // keeps the NUL bytes inside the data, which a plain char pointer would cut at.
    put("operator_image/pixel.gif", std::string(kGif, sizeof(kGif) - 1));

    // The users entry holds its list as JSON text inside a string, not as a nested array.
    put("operator_store_files/keychain.json",
        "{\"OVGameCenter\":{\"Device_UUID\":\"0F8E2D1C-AAAA-4BBB-8CCC-123456789ABC\"},"
        "\"OrvantaAllUsers\":{\"all\":\"[]\"}}");
    // Values of three kinds in one file: a string, an integer and a fractional number.
    put("operator_store_files/defaults.json", "{\"mid\":\"10001\",\"urlUserTag\":1,\"extendedTable_LastRefresh\":1.5}");
    // Cut off inside a string, so a reader meets the end of input in the middle of a token.
    put("operator_store_files/truncated.json", "{\"OVGameCenter\":{\"Device_UUID\":\"0F8E");
    put("operator_store_files/array.json", "[{\"a\":1}]");
    // Forty nested empty arrays, to test how deep the store reader will nest.
    put("operator_store_files/deep.json", std::string(40, '[') + std::string(40, ']'));

    put("operator_channel_plist/ChannelID.plist", channelPlist("1000"));
    put("operator_channel_plist/empty-id.plist", channelPlist(""));
    put("operator_channel_plist/no-key.plist",
        "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>Other</key><string>1</string></dict></plist>\n");
    put("operator_channel_plist/array.plist",
        "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><array><string>1000</string></array></plist>\n");
    // Replies: "<charset>\n<bytes>". Every route's own answer, then the shapes a server may send.
    fakeoperator::FakeOperatorServer standIn;
    // Member-centre answers: the stand-in's own, and the shapes the security pages must read.
    put("operator_member_info/accountinfo.json", standIn.defaultAnswer("open/member/?act=accountinfo").body);
    put("operator_member_info/secured.json",
        "{\"error_msg\":\"\",\"result\":1,\"bind_mobile\":\"1\",\"pwd_question\":\"您的座右铭是什么？\","
        "\"pay_password\":1,\"member_num\":\"13800138000\"}");
    // Each field has a type other than the one in the secured shape above: a list, a number, a
    // padded text and a long text.
    put("operator_member_info/odd-types.json",
        "{\"bind_mobile\":[1],\"pwd_question\":7,\"pay_password\":\" +0yes\",\"member_num\":\"一二三四五六七八\"}");
    put("operator_member_info/not-an-object.json", "[\"bind_mobile\",true]");
    // Amounts as typed: accepted ones, each refusal, and texts no locale reads alike.
    const char* amounts[][2] = {{"accepted", "12.50"},   {"grouped", "1,000"},   {"empty", ""},
                                {"zero", "0.00"},        {"letters", "abc"},     {"too-great", "100000.01"},
                                {"too-small", "0.010"},  {"malformed", "1.234"}, {"exponent", "1e5"},
                                {"comma-decimal", "1,5"}, {"full-width", "\xef\xbc\x91\xef\xbc\x92"},
                                {"negative", "-5"},      {"nan", "nan"},         {"hex", "0x10"}};
    // Each pair names the file and gives its contents. For example, the "grouped" pair writes
    // ov_amount_text/grouped.txt holding 1,000.
    for (const auto& a : amounts)
        put(std::string("ov_amount_text/") + a[0] + ".txt", a[1]);
    // Wallet answers: the stand-in's own and the shapes the wallet screens must read.
    put("ov_wallet_answers/payaccountinfo.json", standIn.defaultAnswer("open/pay-async/?act=payaccountinfo").body);
    put("ov_wallet_answers/consumehistory.json", standIn.defaultAnswer("open/pay-async/?act=newconsumehistory").body);
    put("ov_wallet_answers/pay.json", "{\"error_msg\":\"\",\"result\":1,\"pay_reuslt\":1,\"order_no\":\"A1\"}");
    // The key pay_reuslt is spelt as in the accepted pay answer above. Here it carries a text,
    // while the error is a list and the description a number.
    put("ov_wallet_answers/refused-pay.json", "{\"pay_reuslt\":\"0\",\"error_msg\":[\"x\"],\"msg_desc\":7}");
    // The history list mixes objects with wrong-typed fields, a bare text and a null, so some of
    // its entries are not objects.
    put("ov_wallet_answers/odd-types.json",
        "{\"walletMoney\":\"12abc\",\"HAVE_UNPAY_ORDER\":[1],\"NEED_PAY_PASSWORD\":\" +0yes\",\"pay_reuslt\":1e300,"
        "\"histories\":[{\"time\":5,\"walletMoney\":null},\"x\",{\"time\":\"5\",\"moneyAct\":{}},null,"
        "{\"appName\":[1],\"payChannelName\":true}]}");
    put("ov_wallet_answers/refusal.json", "{\"msg_code\":3001,\"msg_desc\":\"拒绝\",\"histories\":[{\"time\":\"1\"}]}");
    put("ov_wallet_answers/histories-not-a-list.json", "{\"histories\":{\"a\":{\"time\":\"1\"}}}");
    // Member-centre answers: account, wallet and message pages, and odd shapes.
    put("ov_member_answers/accountinfo.json", standIn.defaultAnswer("open/member/?act=accountinfo").body);
    put("ov_member_answers/wallet.json", standIn.defaultAnswer("open/pay-async/?act=get_wallet_money").body);
    put("ov_member_answers/messages.json", standIn.defaultAnswer("open/member/?act=listmsg").body);
    put("ov_member_answers/ten-messages.json",
        "{\"messages\":[{\"content\":\"1\"},{\"content\":\"2\"},{},{},{},{},{},{},{},{\"createdDate\":null}]}");
    put("ov_member_answers/odd-types.json",
        "{\"avatar_url\":[\"x\"],\"walletMoney\":{\"a\":1},\"messages\":[\"x\",7,{\"content\":[1],"
        "\"createdByInfo\":\"<b>x</b>\"}]}");
    put("ov_member_answers/refusal.json", "{\"msg_code\":3001,\"msg_desc\":\"x\",\"error_msg\":{\"a\":null}}");
    put("ov_member_answers/messages-not-a-list.json", "{\"messages\":{\"content\":\"x\"},\"avatar_url\":\"ftp://x\"}");
    // A top-level array in place of an object.
    put("ov_wallet_answers/list.json", "[{\"time\":\"2015\"},{\"time\":\"2016\"}]");
    for (const std::string& route : standIn.routeNames()) {
        const fakeoperator::Answer answer = standIn.defaultAnswer(route);
        // Answers that are not JSON are skipped entirely, so they reach none of the corpora.
        if (answer.contentType.find("json") == std::string::npos)
            continue;
        std::string name = route;
        // Every character that is not a letter or digit becomes an underscore. So
        // "open/member/?act=accountinfo" turns into "open_member__act_accountinfo", which works as
        // a plain file name.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        put("operator_reply/" + name + ".txt", "UTF-8\n" + answer.body);
        if (route == "api/common/init" || route == "api/common/checkUpdate")
            put("operator_init_answer/" + name + ".json", answer.body);
        if (route == "api/user/login" || route == "api/user/getRemark" || route == "api/list_msg" ||
            route == "api/list_ann")
            put("operator_user_records/" + name + ".json", answer.body);
        if (route == "api/common/vcode")
            put("operator_captcha/" + name + ".json", answer.body);
        if (route == "api/user/getRemark" || route == "api/user/regByUsername" ||
            route == "api/user/verifyRegisterAccount")
            put("operator_account_answers/" + name + ".json", answer.body);
    }
    // Hand-written replies follow, each bending one part: a body that is only a space, a blank
    // charset line, percent escapes, a second charset, an unknown charset, invalid UTF-8 and wrong
    // types.
    put("operator_reply/space.txt", "UTF-8\n ");
    put("operator_reply/escaped.txt", "\n%7B%22msg_code%22%3A2000%7D");
    // %22 is the percent escape of a double quote, so decoding escapes before parsing would end
    // the string early.
    put("operator_reply/escape-breaks-json.txt", "UTF-8\n{\"msg_code\":3001,\"msg_desc\":\"a%22b\"}");
    // A percent sign not followed by two hex digits, which forms an escape that cannot be decoded.
    put("operator_reply/broken-escape.txt", "UTF-8\n{\"msg_desc\":\"100%\",\"msg_code\":\"3001\"}");
    put("operator_reply/gbk.txt", "GBK\n{\"msg_code\":3001,\"msg_desc\":\"\xd6\xd0\"}");
    put("operator_reply/unknown-charset.txt", "x-no-such-set\n{\"msg_code\":2000,\"t\":\"%41\"}");
    put("operator_reply/bad-utf8-html.txt", "UTF-8\n{\"msg_code\":1,\"msg_desc\":\"<b>x</b>\xff\"}");
    put("operator_reply/types.txt", "UTF-8\n{\"msg_code\":[1],\"msg_desc\":{\"a\":null},\"vcode_url\":7}");
    put("operator_reply/list.txt", "UTF-8\n[1,2,3]");
    // Seventy levels deep, deeper than the forty in the store seeds.
    put("operator_reply/deep.txt", "UTF-8\n" + std::string(70, '[') + std::string(70, ']'));
    put("operator_init_answer/wrong-types.json",
        "{\"msg_code\":[5000],\"msg_desc\":null,\"msg_loop_action\":[1],\"reg_limit\":\"x\","
        "\"advs\":[1,null,{\"trigger_point\":\"3\"}],\"third_logins\":{\"a\":1},\"third_regists\":null,"
        "\"frequency_limits\":[{\"roll\":\"YES\",\"interval\":1e300}],\"size\":\"big\",\"force\":\" t\","
        "\"close_test\":{\"msg\":[\"x\"],\"state\":\"1\"}}");
    put("operator_user_records/refusals.json",
        "{\"msg_code\":3010,\"msg_desc\":\"<b>x</b>\",\"close_test\":{\"msg\":\"m\",\"state\":0},"
        "\"vcode_url\":7,\"mid\":null,\"umid\":5,\"msgs\":[\"x\",{\"id\":[1],\"read\":{}}],\"anns\":{},"
        "\"data\":[{\"remark\":null},{\"remark\":\"\"},3]}");
    // The image text starts with characters outside base64 and holds a CRLF. The selection list
    // holds the byte 0xff, which is never valid in UTF-8.
    put("operator_captcha/damaged.json",
        "{\"image\":\"!!\\r\\naGVsbG8=\",\"selectionCode\":\"[\xe7\x94\xb2, \xff,b,c]\",\"success\":null}");
    put("operator_captcha/types.json", "{\"image\":[1],\"selectionCode\":12345678,\"success\":{}}");
    put("operator_account_answers/remarks.json",
        "{\"msg_code\":2000,\"msg_desc\":\"ok\",\"data\":[{\"appId\":\"100081\",\"mid\":\"10001\","
        "\"lastAppName\":\"<b>x</b>\",\"remark\":null,\"lastTime\":7},5,{\"remark\":\"\"},[1]]}");
    put("operator_account_answers/wrong-types.json",
        "{\"msg_code\":\"2000\",\"data\":{\"0\":{}},\"mid\":{\"a\":1},\"emi\":[\"e\"],\"umid\":1e300,"
        "\"access_token\":null,\"menus\":\"x\",\"drogue\":[]}");
    // 18446744073709551615 is the largest unsigned 64-bit value, past what a signed 64-bit integer
    // holds. The emi is negative and the username a fractional number.
    put("operator_account_answers/numbers.json",
        "{\"msg_code\":2000,\"mid\":18446744073709551615,\"emi\":-12,\"username\":1.5}");
    // The exit status reports whether every write succeeded.
    return ok ? 0 : 1;
}
