// The operator package's notifications: observers by name in the order added, removal (also
// while a notification is delivered), the objects they carry, and the stand-in's recorded
// login and payment calls.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OVNotificationCenter.h"
#include "OVPlatform.h"

namespace {

class Notifications : public testing::Test {
protected:
    void TearDown() override
    {
        for (const void* o : {static_cast<const void*>(&a), static_cast<const void*>(&b)})
            center()->removeObserver(o);
        OVPlatform::defaultOVPlatform()->resetForTesting();
    }
    static OVNotificationCenter* center() { return OVNotificationCenter::defaultCenter(); }

    int a = 0, b = 0;
    std::vector<std::string> seen;
};

TEST_F(Notifications, ObserversOfTheNameRunInTheOrderAdded)
{
    center()->addObserver(&a, "n", [this](const OVNotification&) { seen.push_back("a"); });
    center()->addObserver(&b, "n", [this](const OVNotification&) { seen.push_back("b"); });
    center()->addObserver(&a, "other", [this](const OVNotification&) { seen.push_back("other"); });
    center()->postNotification({"n", {}});
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(center()->observerCount("n"), 2u);

    center()->removeObserver(&a, "n");
    seen.clear();
    center()->postNotification({"n", {}});
    center()->postNotification({"other", {}});
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "other"}));
    center()->removeObserver(&b);
    EXPECT_EQ(center()->observerCount("n"), 0u);
}

TEST_F(Notifications, AnObserverRemovedDuringADeliveryIsNotCalled)
{
    center()->addObserver(&a, "n", [this](const OVNotification&) {
        seen.push_back("a");
        center()->removeObserver(&b);
        center()->removeObserver(&a);
        center()->addObserver(&b, "n", [this](const OVNotification&) { seen.push_back("late"); });
    });
    center()->addObserver(&b, "n", [this](const OVNotification&) { seen.push_back("b"); });
    center()->postNotification({"n", {}});
    EXPECT_EQ(seen, (std::vector<std::string>{"a"})) << "an observer added meanwhile waits for the next one";
    center()->postNotification({"n", {}});
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "late"}));
}

TEST_F(Notifications, TheStandInPostsAUserOrADictionary)
{
    std::vector<OVNotification> got;
    for (const char* name : {kOVPlatformLoginResultNotification, kOVPlatformLogoutResultNotification})
        center()->addObserver(&a, name, [&got](const OVNotification& n) { got.push_back(n); });
    OVPlatform* platform = OVPlatform::defaultOVPlatform();
    platform->postNotification(kOVPlatformLoginResultNotification, UserInfomation{"77", "tok", "http://a/b.png"});
    platform->postNotification(kOVPlatformLogoutResultNotification,
                               OVDictionary{{"error_code", " -12abc"}, {"error_msg", "bad"}});
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0].user(), nullptr);
    EXPECT_EQ(got[0].user()->mid, "77");
    EXPECT_EQ(got[0].dictionary(), nullptr);
    EXPECT_EQ(got[0].text("error_code"), "");
    EXPECT_EQ(got[1].integer("error_code"), -12);
    EXPECT_EQ(got[1].text("error_msg"), "bad");
    EXPECT_EQ(got[1].integer("missing"), 0);
    EXPECT_EQ(got[1].integer("error_msg"), 0);
}

TEST_F(Notifications, TheStandInRecordsLoginsAndPayments)
{
    OVPlatform* platform = OVPlatform::defaultOVPlatform();
    EXPECT_TRUE(platform->isAutoLogin());
    platform->OVLogin();
    platform->setIsAutoLogin(false);
    platform->OVPayment(6, "钻石:60", "钻石", "1|2|3");
    const std::vector<OVPlatform::Call> expected = {
        {"OVLogin", ""}, {"setIsAutoLogin", "false"}, {"OVPayment", "钻石:60"}};
    EXPECT_EQ(platform->calls(), expected);
    EXPECT_FALSE(platform->isAutoLogin());
    ASSERT_EQ(platform->payments().size(), 1u);
    EXPECT_FLOAT_EQ(platform->payments()[0].amount, 6);
    EXPECT_EQ(platform->payments()[0].extInfo, "1|2|3");
}

}  // namespace
