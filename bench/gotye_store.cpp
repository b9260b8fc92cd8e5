// The chat history store taking 10,000 received text messages from 100 partners (unread: no chat
// on screen) and then counting the unread user messages; against an unordered_map of vectors
// filing the same messages under the same partner and counting the same way. The messages are
// made beforehand; each run starts from an empty store.
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "GotyeAPI.h"
#include "GotyeDB.h"

namespace {

constexpr int kMessages = 10000;
constexpr int kPartners = 100;
const char kLocalUser[] = "captain";

std::vector<GotyeMessagePtr> received()
{
    const GotyeChatTarget me = GotyeChatTarget::user(kLocalUser);
    std::vector<GotyeMessagePtr> out;
    for (int n = 0; n < kMessages; ++n) {
        auto m = std::make_shared<GotyeMessage>();
        m->msgID = n + 1;
        m->sender = GotyeChatTarget::user("player" + std::to_string(n * 7919 % kPartners));
        m->receiver = me;
        m->text = "\xE5\x87\x86\xE5\xA4\x87\xE5\xA5\xBD\xE4\xBA\x86";
        out.push_back(std::move(m));
    }
    return out;
}

// Logged in as the local user, with the store listening and empty.
GotyeDB* emptyStore()
{
    GotyeDB::purgeDefaultDB();
    GotyeAPI* api = GotyeAPI::getInstance();
    api->reset();
    api->loginWithUsername(kLocalUser, std::nullopt);
    api->deliverLoginResp(0);
    GotyeDB* db = GotyeDB::defaultDB();
    db->initialize();
    return db;
}

void BM_StoreFilesAndCounts10kMessages(benchmark::State& state)
{
    const std::vector<GotyeMessagePtr> messages = received();
    for (auto _ : state) {
        state.PauseTiming();
        GotyeDB* db = emptyStore();
        state.ResumeTiming();
        for (const GotyeMessagePtr& m : messages)
            db->onReceiveMessage(m);
        benchmark::DoNotOptimize(db->unreadCountOfUser());
    }
    GotyeDB::purgeDefaultDB();
    GotyeAPI::getInstance()->reset();
}
BENCHMARK(BM_StoreFilesAndCounts10kMessages)->Unit(benchmark::kMicrosecond);

struct Item {
    GotyeMessagePtr msg;
    bool hasRead;
};

void BM_Reference_UnorderedMapOfVectors(benchmark::State& state)
{
    const std::vector<GotyeMessagePtr> messages = received();
    const std::string me = kLocalUser;
    for (auto _ : state) {
        state.PauseTiming();
        std::unordered_map<std::string, GotyeChatTarget> users;
        std::unordered_map<std::string, std::vector<Item>> histories;
        state.ResumeTiming();
        for (const GotyeMessagePtr& m : messages) {
            const GotyeChatTarget& partner = m->sender.uniqueID == me ? m->receiver : m->sender;
            users.try_emplace(partner.uniqueID, partner);
            histories[partner.uniqueID].push_back(Item{m, false});
        }
        uint32_t unread = 0;
        for (const auto& [id, items] : histories)
            for (const Item& item : items)
                unread += !item.hasRead;
        benchmark::DoNotOptimize(unread);
    }
}
BENCHMARK(BM_Reference_UnorderedMapOfVectors)->Unit(benchmark::kMicrosecond);

}  // namespace
