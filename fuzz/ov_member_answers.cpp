// Any JSON as the member centre's answers: the account information (1009, kept for the security
// pages), the wallet (1019, the header's balance line) and a page of the message centre (1021,
// its rows and pager). Nothing may throw or crash, and the screens' states must agree with the
// answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <json/json.h>

#include "MessageCenterViewController.h"
#include "OVMemberCenterViewController.h"
#include "OVServerConfig.h"
#include "OVUIAnimation.h"
#include "OVUIQueue.h"
#include "OVUITimer.h"
#include "OVUtil.h"
#include "OrvantaAPI.h"

namespace {

// Input that is not JSON becomes a string value, so every run still reaches the screens with some
// answer; the stack limit of 64 keeps deep nesting from recursing further.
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

// Wraps the body in a note under kInfoResponse so the test asks the same success rule that the
// screens apply to a real result.
bool successful(const Json::Value& body)
{
    OVNotification note("API0", {}, Json::Value(Json::objectValue));
    note.userInfo[kInfoResponse] = body;
    return OrvantaAPI::isSuccessNotification(note);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs over 64 KiB are skipped before parsing.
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

    {
        auto centre = std::make_shared<OVMemberCenterViewController>();
        centre->view();
        // Clears what an earlier run stored, so the check below sees only what this answer left
        // behind.
        OVUtil::setMemberCenterInfomation(Json::Value());
        // Both results carry the same body; the information result is posted with the sequence one
        // below the wallet's.
        OrvantaAPI::postResult(OrvantaAPITagAccountInformation, kInfoResponse, body, OrvantaAPI::lastRequestSequence() - 1);
        OrvantaAPI::postResult(OrvantaAPITagAccountOVMoney, kInfoResponse, body, OrvantaAPI::lastRequestSequence());
        // The stored information equals the body exactly when the answer counts as a success, and
        // is left cleared otherwise.
        if (ok != (OVUtil::getMemberCenterInfomation() == body))
            std::abort();
        const std::string line = centre->accountmoney()->text();
        // The header's balance line starts with "余额  " only for a successful wallet answer.
        if (ok != (line.rfind("余额  ", 0) == 0))
            std::abort();
        // Both orientation values are laid out; only a crash or throw counts here.
        centre->UpdatePageviewOrientation(1);
        centre->UpdatePageviewOrientation(3);
    }

    {
        auto page = std::make_shared<MessageCenterViewController>();
        page->view();
        OrvantaAPI::postResult(OrvantaAPITagListMessage, kInfoResponse, body, OrvantaAPI::lastRequestSequence());
        size_t entries = 0;
        size_t objects = 0;
        // Counts the answer independently of the page: entries counts every element of "messages",
        // objects only the object elements; find with a begin and end pointer looks the key up
        // without adding it.
        const Json::Value* messages = body.isObject() ? body.find("messages", "messages" + 8) : nullptr;
        if (messages && messages->isArray())
            for (const Json::Value& m : *messages) {
                ++entries;
                objects += m.isObject() ? 1 : 0;
            }
        // On success, rows match the object elements, the page is 1 and the pager appears from 10
        // entries, e.g. 10 elements with 3 non-objects give 7 rows and a pager; on failure there
        // are no rows and the page stays 0.
        if (ok) {
            if (page->arrData().size() != objects || page->currentPage() != 1 ||
                page->tableView()->supportPager() != (entries >= 10))
                std::abort();
        } else if (!page->arrData().empty() || page->currentPage() != 0) {
            std::abort();
        }
        // The tip label shows exactly when there are no rows.
        if (page->tipLable()->isHidden() == page->arrData().empty())
            std::abort();
        // Once its result has arrived, the page must no longer report a request in flight.
        if (page->extendedTableDataSourceIsRequesting(*page->tableView()))
            std::abort();
    }

    // Runs queued work and stops timers and animations so nothing from this input fires during the
    // next one.
    ovui::MainQueue::drain();
    ovui::Timer::invalidateAll();
    ovui::Animation::clearAll();
    return 0;
}
