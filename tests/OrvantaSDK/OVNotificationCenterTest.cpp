// The operator package's notifications: observers by name in the order added, removal (also
// while a notification is delivered), and the objects they carry.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OVNotificationCenter.h"
#include "OVPlatform.h"

namespace {

class Notifications : public testing::Test {
protected:
    // The center and platform are process-wide defaults that outlive each test. The callbacks
    // capture this fixture, so both owners are removed from every name before the fixture is
    // destroyed, and the platform is reset so the next test starts clean.
    void TearDown() override
    {
        for (const void* o : {static_cast<const void*>(&a), static_cast<const void*>(&b)})
            center()->removeObserver(o);
        OVPlatform::defaultOVPlatform()->resetForTesting();
    }
    static OVNotificationCenter* center() { return OVNotificationCenter::defaultCenter(); }

    // a and b serve only as two distinct owner addresses for the observers.
    int a = 0, b = 0;
    std::vector<std::string> seen;
};

TEST_F(Notifications, ObserversOfTheNameRunInTheOrderAdded)
{
    center()->addObserver(&a, "n", [this](const OVNotification&) { seen.push_back("a"); });
    center()->addObserver(&b, "n", [this](const OVNotification&) { seen.push_back("b"); });
    // a also watches "other" to show names are kept apart: posting "n" must not call it.
    center()->addObserver(&a, "other", [this](const OVNotification&) { seen.push_back("other"); });
    center()->postNotification({"n", {}});
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(center()->observerCount("n"), 2u);

    // Removing by owner and name drops just that pair; a still observes "other".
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
    // While being delivered, a removes b and itself, then re-adds b with a new callback. The
    // running post must call neither the removed b nor the new one; the new one first runs on the
    // next post.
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

TEST_F(Notifications, ANoteCarriesAUserOrADictionary)
{
    std::vector<OVNotification> got;
    for (const char* name : {kOVPlatformLoginResultNotification, kOVPlatformLogoutResultNotification})
        center()->addObserver(&a, name, [&got](const OVNotification& n) { got.push_back(n); });
    // The login note carries a user record, the logout note a dictionary; each accessor returns
    // null for the kind the note does not hold.
    center()->postNotification({kOVPlatformLoginResultNotification, UserInfomation{"77", "tok", "http://a/b.png"}});
    center()->postNotification({kOVPlatformLogoutResultNotification,
                                OVDictionary{{"error_code", " -12abc"}, {"error_msg", "bad"}}});
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0].user(), nullptr);
    EXPECT_EQ(got[0].user()->mid, "77");
    EXPECT_EQ(got[0].dictionary(), nullptr);
    // Asking a user-carrying note for a text gives "" rather than failing.
    EXPECT_EQ(got[0].text("error_code"), "");
    // integer skips the leading space and stops at the letters, so " -12abc" gives -12. A missing
    // key, or text with no number such as "bad", gives 0.
    EXPECT_EQ(got[1].integer("error_code"), -12);
    EXPECT_EQ(got[1].text("error_msg"), "bad");
    EXPECT_EQ(got[1].integer("missing"), 0);
    EXPECT_EQ(got[1].integer("error_msg"), 0);
}

}  // namespace
