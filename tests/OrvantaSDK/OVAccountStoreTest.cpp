// The saved-account store: emis and user names per member id, the last account, forgetting
// accounts, the auto-login record and the default account, across restarts played by reloading
// the stores from their files.
#include <string>

#include <gtest/gtest.h>

#include "CCFileUtils.h"
#include "OVStoreFile.h"
#include "OVUtil.h"
#include "TestDir.h"

namespace {

using core2d::CCFileUtils;

class OVAccountStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_documents = CCFileUtils::getDocumentsPath();
        CCFileUtils::setDocumentsPath(data.path());
        restart();
    }
    void TearDown() override
    {
        CCFileUtils::setDocumentsPath(m_documents);
        restart();
    }
    static void restart()
    {
        OVStoreFile::reloadAll();
        OVUtil::resetForTesting();
    }
    static void login(const std::string& mid, const std::string& user, const std::string& emi)
    {
        OVUtil::saveMidUserName(mid, user);
        OVUtil::saveMidPassword(mid, emi);
        OVUtil::setIsAutoLogin(true);
    }
    static std::string lastMid()
    {
        const auto last = OVUtil::lastUserInformation();
        return last ? last->at("mid") : "";
    }
    std::string keychainFile() const { return data.read(OVStoreFile::kKeychainFile); }

    vqtest::TestDir data;
    std::string m_documents;
};

TEST_F(OVAccountStoreTest, SavingKeepsOneItemPerAccountAndTheLastAccount)
{
    login("10001", "alice", "emi-a");
    login("10001", "alice", "emi-a");
    EXPECT_EQ(OVUtil::allUserInformations(), (std::vector<OVDictionary>{{{"mid", "10001"}, {"pass", "emi-a"}}}));
    EXPECT_EQ(OVUtil::allMidUsers(), (std::vector<OVDictionary>{{{"mid", "10001"}, {"user", "alice"}}}));
    EXPECT_EQ(OVStoreFile::keychain().items(kOrvantaLastUser).size(), 2u);  // the account and the auto-login record

    login("10002", "bob", "emi-b");
    EXPECT_EQ(lastMid(), "10002");
    login("10001", "alice", "emi-a2");  // a new emi replaces the old and makes it last
    EXPECT_EQ(OVUtil::lastUserInformation(), (OVDictionary{{"mid", "10001"}, {"pass", "emi-a2"}}));
    EXPECT_EQ(OVUtil::allUserInformations().size(), 2u);
    EXPECT_EQ(OVStoreFile::keychain().items(kOrvantaLastMid),
              (std::vector<std::pair<std::string, std::string>>{{"10001", "alice"}}));

    // Nothing is written for a missing part.
    const std::string before = keychainFile();
    OVUtil::saveMidPassword("", "emi");
    OVUtil::saveMidPassword("10003", "");
    OVUtil::saveMidUserName("10003", "");
    OVUtil::saveMidUserName("", "carol");
    EXPECT_EQ(keychainFile(), before);
}

TEST_F(OVAccountStoreTest, ForgettingAccounts)
{
    login("10001", "alice", "emi-a");
    login("10002", "bob", "emi-b");
    // Not the last account: the last account and the flag stay.
    OVUtil::removeMid("10001");
    EXPECT_EQ(lastMid(), "10002");
    EXPECT_TRUE(OVUtil::isAutoLogin());
    // The last account: the one left becomes last, auto-login goes off.
    login("10001", "alice", "emi-a");
    OVUtil::removeMid("10001");
    EXPECT_EQ(OVUtil::lastUserInformation(), (OVDictionary{{"mid", "10002"}, {"pass", "emi-b"}}));
    EXPECT_FALSE(OVUtil::isAutoLogin());
    EXPECT_EQ(OVStoreFile::keychain().item(kOrvantaLastUser, kOrvantaAutoLogin), "NO");
    // The only account: no last account at all.
    OVUtil::removeMid("10002");
    EXPECT_FALSE(OVUtil::lastUserInformation());
    EXPECT_TRUE(OVUtil::allUserInformations().empty());
    // The user name goes separately, and a missing one changes nothing.
    const std::string before = keychainFile();
    OVUtil::removeUserWithMid("99999");
    EXPECT_EQ(keychainFile(), before);
    OVUtil::removeUserWithMid("10002");
    EXPECT_EQ(OVUtil::allMidUsers(), (std::vector<OVDictionary>{{{"mid", "10001"}, {"user", "alice"}}}));
}

TEST_F(OVAccountStoreTest, AutoLoginIsARecordThatARestartDoesNotReadBack)
{
    OVUtil::setIsAutoLogin(false);  // already false: nothing written
    EXPECT_FALSE(OVStoreFile::keychain().item(kOrvantaLastUser, kOrvantaAutoLogin));
    login("10001", "alice", "emi-a");
    EXPECT_TRUE(OVUtil::isAutoLogin());
    restart();
    EXPECT_FALSE(OVUtil::isAutoLogin());
    EXPECT_EQ(OVStoreFile::keychain().item(kOrvantaLastUser, kOrvantaAutoLogin), "YES");
    EXPECT_NE(keychainFile().find("\"_OrvantaAutoLogin\":\"YES\""), std::string::npos);
    EXPECT_EQ(lastMid(), "10001");  // the last account is not mistaken for the record
}

TEST_F(OVAccountStoreTest, DefaultAccount)
{
    EXPECT_TRUE(OVUtil::defaultUser().empty());
    login("10001", "alice", "emi-a");
    login("10002", "bob", "emi-b");
    EXPECT_EQ(OVUtil::defaultUser(), (OVDictionary{{"user", "bob"}, {"pass", "emi-b"}}));  // the last account

    // Chosen explicitly, it stays until the next choice or launch.
    OVUtil::setDefaultMid("10001", true);
    login("10003", "carol", "emi-c");
    EXPECT_EQ(OVUtil::defaultUser(), (OVDictionary{{"user", "alice"}, {"pass", "emi-a"}}));
    EXPECT_EQ(OVStoreFile::defaults().value("mid"), Json::Value("10001"));
    restart();
    EXPECT_EQ(OVUtil::defaultUser(), (OVDictionary{{"user", "alice"}, {"pass", "emi-a"}}));  // from the defaults file
    login("10003", "carol", "emi-c");
    EXPECT_EQ(OVUtil::defaultUser(), (OVDictionary{{"user", "alice"}, {"pass", "emi-a"}}));

    // A default that was forgotten falls back to the last account.
    OVUtil::removeMid("10001");
    OVUtil::removeUserWithMid("10001");
    EXPECT_EQ(OVUtil::defaultUser(), (OVDictionary{{"user", "carol"}, {"pass", "emi-c"}}));

    // A registered account that never logged in has an emi and no user name.
    OVUtil::saveMidPassword("10004", "emi-d");
    OVUtil::setDefaultMid("10004", false);
    EXPECT_EQ(OVUtil::defaultUser(), (OVDictionary{{"pass", "emi-d"}}));
}

TEST_F(OVAccountStoreTest, DeviceIdAndRefusedValues)
{
    const std::string id = OVUtil::DeviceUUID();
    EXPECT_EQ(OVUtil::keychainValueForKey(kDeviceUUID), id);
    restart();
    EXPECT_EQ(OVUtil::DeviceUUID(), id);

    const std::string before = keychainFile();
    OVUtil::saveMidPassword("10001", std::string("emi\0x", 5));
    OVUtil::saveMidPassword("10001", std::string(65 * 1024, 'e'));
    OVUtil::saveMidUserName(std::string("1000\0" "1", 6), "alice");
    EXPECT_EQ(keychainFile(), before);
    EXPECT_TRUE(OVUtil::allUserInformations().empty());
    EXPECT_TRUE(OVStoreFile::keychain().setItem("s", "a", std::string(64 * 1024, 'v')));
    EXPECT_FALSE(OVStoreFile::defaults().setValue("mid", std::string("1\0", 2)));
}

}  // namespace
