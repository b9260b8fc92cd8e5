// Login-answer bytes into the menu entries, the floating menu's and the browser's selections and
// the floating button's picture keys: values of any type read without a crash or an exception;
// a selected entry is always in use with its bit set, and only web addresses are loaded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "OVAssistiveTouch.h"
#include "OVMenuInfo.h"
#include "OVReplyDecoder.h"
#include "UserInfomation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const OVReplyDecoder::Outcome outcome =
        OVReplyDecoder::decode("utf-8", std::string(reinterpret_cast<const char*>(data), size));
    if (!outcome.answer)
        return 0;
    const std::optional<UserInfomation> user = UserInfomation::userInfomationWithDictionary(&*outcome.answer);
    if (!user)
        std::abort();
    size_t floating = 0;
    size_t tabs = 0;
    for (const OVMenuInfo& entry : OVMenuInfo::menusOf(user->menus ? &*user->menus : nullptr)) {
        if (entry.showsOnFloatingMenu()) {
            if (entry.support != 1 || (entry.triggerPoint & 1) == 0)
                std::abort();
            ++floating;
        }
        if (entry.showsOnBrowserTabs()) {
            if (entry.support != 1 || (entry.triggerPoint & 4) == 0)
                std::abort();
            ++tabs;
        }
    }
    const Json::Value* drogue = user->drogue ? &*user->drogue : nullptr;
    for (const char* key : OVAssistiveTouchButton::kDrogueKeys) {
        const OVAssistiveTouchButton::DrogueChoice choice = OVAssistiveTouchButton::drogueChoice(drogue, key);
        if (choice.kind == OVAssistiveTouchButton::DrogueChoice::Load &&
            choice.address.rfind("http://", 0) != 0 && choice.address.rfind("https://", 0) != 0)
            std::abort();
    }
    (void)floating;
    (void)tabs;
    return 0;
}
