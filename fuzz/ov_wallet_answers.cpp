// Any JSON as the wallet's answers: the wallet record, the history records and their merge, the
// balance line, the charge screen's balance and pay answers and the two history lists, each
// answer handed to the request it answers. Nothing may throw or crash, and the lists' states
// must agree with the records the answers hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <json/json.h>

#include "AccountDetailView.h"
#include "ConsumerRecordView.h"
#include "OVChargeViewController.h"
#include "OVMoneyText.h"
#include "OVRechargeInfo.h"
#include "OVServerConfig.h"
#include "OVUIAnimation.h"
#include "OVUIQueue.h"
#include "OVUITimer.h"
#include "OrvantaAPI.h"
#include "Wallet.h"

namespace {

Json::Value parse(const std::string& text)
{
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors))
        return Json::Value(text);
    return value;
}

// Answers the request with that sequence number, as the request layer does.
void answer(int tag, const Json::Value& body, uint64_t sequence)
{
    OrvantaAPI::postResult(tag, kInfoResponse, body, sequence);
}

size_t historyCount(const Json::Value& body)
{
    const Json::Value* histories = body.isObject() ? body.find("histories", "histories" + 9) : nullptr;
    if (!histories || !histories->isArray())
        return 0;
    size_t n = 0;
    for (const Json::Value& element : *histories)
        n += element.isObject() ? 1 : 0;
    return n;
}

bool successful(const Json::Value& body)
{
    OVNotification note("API0", {}, Json::Value(Json::objectValue));
    note.userInfo[kInfoResponse] = body;
    return OrvantaAPI::isSuccessNotification(note);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    // Requests go nowhere: an address that is not the web's fails at once, without the network.
    static const bool configured = [] {
        OVServerConfig::shared().apiBase = "fuzz://none/";
        OVServerConfig::shared().apiTlsBase = "fuzz://none/";
        return true;
    }();
    (void)configured;
    const Json::Value body = parse(std::string(reinterpret_cast<const char*>(data), size));
    const bool ok = successful(body);

    const auto wallet = Wallet::walletWithDictionary(body);
    (void)ovmoney::balanceLine(wallet->money);

    const Json::Value histories = body.isObject() ? body.get("histories", Json::Value()) : body;
    const auto recharges = OVRechargeInfo::OVRechargeInfoWithArray(histories);
    const auto consumptions = OVConsumeInfo::OVConsumeInfoWithArray(histories);
    const auto merged = mergeWalletRecords(recharges, consumptions);
    if (merged.size() != recharges.size() + consumptions.size())
        std::abort();
    for (size_t i = 1; i < merged.size(); ++i) {
        const auto& a = merged[i - 1]->time;
        const auto& b = merged[i]->time;
        if ((!a && b) || (a && b && *a < *b))
            std::abort();
    }

    {
        auto detail = AccountDetailView::create({0, 0, 320, 400});
        uint64_t detailLast = OrvantaAPI::lastRequestSequence();  // balance, recharges, consumptions
        auto list = ConsumerRecordView::create({0, 0, 320, 400});
        uint64_t listLast = OrvantaAPI::lastRequestSequence();
        for (int page = 0; page < 2; ++page) {
            // The consumption list's answer first: the detail list must not take it.
            answer(OrvantaAPITagConsumeHistory, body, listLast);
            answer(OrvantaAPITagAccountOVMoney, body, detailLast - 2);
            answer(OrvantaAPITagRechargeHistory, body, detailLast - 1);
            if (!detail->isRechargeOK() || detail->isConsumeOK())
                std::abort();
            answer(OrvantaAPITagConsumeHistory, body, detailLast);
            const size_t each = ok ? historyCount(body) : 0;
            if (detail->extendedTableDataSourceIsRequesting(*detail->tableView()) ||
                detail->arrRechargeAndConsumeInfo().size() != 2 * each * (page + 1) ||
                list->arrConsumeInfo().size() != each * (page + 1) ||
                list->startPos() != static_cast<int32_t>(list->arrConsumeInfo().size()) || list->isRequest())
                std::abort();
            list->extendedTableDidTriggerLoadNextPage(*list->tableView());
            listLast = OrvantaAPI::lastRequestSequence();
            detail->extendedTableDidTriggerLoadNextPage(*detail->tableView());
            detailLast = OrvantaAPI::lastRequestSequence();
        }
    }

    {
        auto screen = std::make_shared<OVChargeViewController>(6.f, std::string("钻石"), "1|2|3");
        screen->view();
        answer(OrvantaAPITagPayAccountInformation, body, OrvantaAPI::lastRequestSequence());
        const std::string title = screen->btnPayment()->currentTitle();
        if (title != OVChargeViewController::kPayNow && title != OVChargeViewController::kRechargeAndPay)
            std::abort();
        if ((screen->currentWallet() != nullptr) != ok)
            std::abort();
        screen->requestForDoPay();
        answer(OrvantaAPITagPay, body, OrvantaAPI::lastRequestSequence());
    }

    ovui::MainQueue::drain();
    ovui::Timer::invalidateAll();
    ovui::Animation::clearAll();
    return 0;
}
