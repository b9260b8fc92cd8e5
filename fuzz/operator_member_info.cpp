// Any JSON as the member centre's account answer, kept with setMemberCenterInfomation and read
// by the account-security pages: the menu's titles, the routing of every action and the masked
// bound number. Nothing may throw or crash, and the readings must agree with each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <json/json.h>

#include "AccountSafeInfo.h"
#include "AccountSafeViewController.h"
#include "BindPhoneViewController.h"
#include "OVUIAnimation.h"
#include "OVUIText.h"
#include "OVUITimer.h"
#include "OVUtil.h"

namespace {

Json::Value parse(const std::string& text)
{
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    // Nesting past the stack limit throws rather than failing: either way it is no JSON.
    try {
        if (reader->parse(text.data(), text.data() + text.size(), &value, &errors))
            return value;
    } catch (const Json::Exception&) {
    }
    return Json::Value(text);  // not JSON: a text answer
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    OVUtil::setMemberCenterInfomation(parse(input));
    const AccountSafeInfo info = AccountSafeInfo::current();
    if (info.hasQuestion != !info.question.empty())
        std::abort();

    auto menu = std::make_shared<AccountSafeViewController>();
    menu->view();
    const auto& items = menu->infoitems();
    if (items.size() != 4 || items[1].title != (info.bindMobile ? "换绑手机号码" : "绑定手机号码") ||
        items[2].title != (info.hasQuestion ? "更换密保" : "设置密保") ||
        items[3].title != (info.payPassword ? "更换支付密码" : "设置支付密码"))
        std::abort();
    for (int type = 1; type <= 4; ++type) {
        const auto first = AccountSafeViewController::pagesFor(type, info.bindMobile, info.hasQuestion, info.payPassword);
        const bool refused = type == 4 && info.payPassword && !info.bindMobile && !info.hasQuestion;
        if (refused != !first)
            std::abort();
    }

    const std::string masked = AccountSafeInfo::maskedNumber(info.memberNumber);
    if (masked.find("****") == std::string::npos || masked.size() > info.memberNumber.size() + 4)
        std::abort();
    auto verify = std::make_shared<VerifyPhoneFirstViewController>();
    verify->view();
    // Labels show only valid UTF-8: a number with broken bytes shows repaired.
    if (verify->titleLabel()->text().find(ovui::repairUtf8(masked)) == std::string::npos)
        std::abort();

    ovui::Timer::invalidateAll();
    ovui::Animation::clearAll();
    return 0;
}
