// Any bytes as the amount a player types into the amount box: the verdict is one of the five
// refusals or acceptance, agrees with the money check and the range, and is the same under
// another locale (the C locale and, when one is installed, one with a decimal comma).
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "AmountInputBoxView.h"
#include "OVMoneyText.h"
#include "OVUtil.h"

namespace {

std::optional<std::string> otherLocale()
{
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "C.UTF-8"}) {
        const char* old = std::setlocale(LC_ALL, nullptr);
        const std::string before = old ? old : "C";
        if (std::setlocale(LC_ALL, name)) {
            std::setlocale(LC_ALL, before.c_str());
            return std::string(name);
        }
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    static const std::optional<std::string> other = otherLocale();
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::setlocale(LC_ALL, "C");
    const std::optional<std::string> verdict = AmountInputBoxView::verdict(text);
    if (other) {
        std::setlocale(LC_ALL, other->c_str());
        if (AmountInputBoxView::verdict(text) != verdict)
            std::abort();
        std::setlocale(LC_ALL, "C");
    }

    const double value = ovmoney::singlePrecision(ovmoney::leadingNumber(text));
    if (!verdict) {
        if (text.empty() || !OVUtil::validateMoney(text) || !(value > 0) || value > 100000)
            std::abort();
        return 0;
    }
    const std::string& v = *verdict;
    if (v == AmountInputBoxView::kEmpty) {
        if (!text.empty())
            std::abort();
    } else if (v == AmountInputBoxView::kZero) {
        if (value != 0)
            std::abort();
    } else if (v == AmountInputBoxView::kTooGreat) {
        if (!OVUtil::validateMoney(text) || !(value > 100000))
            std::abort();
    } else if (v == AmountInputBoxView::kTooSmall || v == AmountInputBoxView::kMalformed) {
        if (OVUtil::validateMoney(text) || value == 0 || (v == AmountInputBoxView::kTooSmall) != (value < 0.01))
            std::abort();
    } else {
        std::abort();
    }
    return 0;
}
