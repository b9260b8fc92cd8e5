// The two history lists of the records page against the stand-in: histories the stand-in pages
// through, the lists laid in the package window, and the gestures that page and refresh them.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "ChargeFixture.h"
#include "FakeHttpServer.h"
#include "UIExtendedTableView.h"

namespace vqtest {

class RecordListsFixture : public ChargeFixture {
public:
    static constexpr const char* kRecharges = "newchargehistory";
    static constexpr const char* kConsumptions = "newconsumehistory";
    static constexpr const char* kRechargeRoute = "open/pay-async/?act=newchargehistory";
    static constexpr const char* kConsumeRoute = "open/pay-async/?act=newconsumehistory";
    static constexpr const char* kBalanceRoute = "open/pay-async/?act=get_wallet_money";

protected:
    void SetUp() override
    {
        ChargeFixture::SetUp();
        window = packageWindow();
        setHistory(kRecharges, 0);
        setHistory(kConsumptions, 0);
    }

    // count records of the kind, "<prefix><n>" as order numbers, times "2015-01-<day>" from the
    // given day down.
    static Json::Value records(const char* prefix, int count, int firstDay = 28, int step = 2)
    {
        Json::Value all(Json::arrayValue);
        for (int i = 0; i < count; ++i) {
            Json::Value r;
            char time[32];
            std::snprintf(time, sizeof time, "2015-01-%02d 12:00:00", firstDay - i * step);
            r["time"] = time;
            r["orderNo"] = prefix + std::to_string(i + 1);
            r["moneyAct"] = "1";
            r["walletMoney"] = "100";
            r["appName"] = "潜艇大战";
            r["payChannelName"] = "支付宝";
            all.append(r);
        }
        return all;
    }
    void setHistory(const char* act, int count, int firstDay = 28, int step = 2)
    {
        operatorServer.server.setHistories(act, records(act == std::string(kRecharges) ? "R" : "C", count, firstDay, step));
    }
    // The start positions the route was asked for, in order.
    std::vector<std::string> startPositions(const char* route) const
    {
        std::vector<std::string> out;
        for (const auto& r : operatorServer.server.requestsTo(route))
            out.push_back(r.field("startpos"));
        return out;
    }
    // A pull down past the refresh distance, let go.
    static void pullToRefresh(UIExtendedTableView& table)
    {
        table.setContentOffset({0, 0});
        table.touchesBegan({160, 100});
        table.touchesMoved({160, 180});
        table.touchesEnded({160, 180});
    }
    // A drag up past the end of the content, let go.
    static void dragPastTheEnd(UIExtendedTableView& table)
    {
        table.setContentInset({});
        table.setContentOffset({0, 0});
        const float past = table.contentSize().height - table.frame().height() + 30;
        const float dy = past > 30 ? past : 30;
        table.touchesBegan({160, 300});
        table.touchesMoved({160, 300 - dy});
        table.touchesEnded({160, 300 - dy});
    }
    // The body, held back by the stand-in until the gate opens: a test opens it once what must
    // come first has come.
    static fakeoperator::Answer held(const Json::Value& body, const std::shared_ptr<fakehttp::Gate>& gate)
    {
        fakeoperator::Answer a = fakeoperator::Answer::json(body);
        a.gate = gate;
        return a;
    }
    static std::shared_ptr<fakehttp::Gate> gate() { return std::make_shared<fakehttp::Gate>(); }

    ovui::Window* window = nullptr;
};

}  // namespace vqtest
