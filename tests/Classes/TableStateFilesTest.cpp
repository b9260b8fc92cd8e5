/*
 * Checks the small state files that the table store reads and writes under the writable root's
 * "common/": the account file with uid and password, the current server, the game setting and the
 * version. It also checks getTableData's line lookup in a bundle text file. Each test starts and
 * ends with the singleton purged, so a getter finds only the files the test wrote or the store
 * itself created. Setters write the writable copy and getters read it back. The version getter
 * uses the bundle's copy until one is written.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameRoots.h"
#include "LogCapture.h"
#include "TableParser.h"

namespace {

class StateFiles : public testing::Test {
protected:
    void SetUp() override { TableParser::purgeSingleton(); }
    void TearDown() override { TableParser::purgeSingleton(); }

    TableParser* store() { return TableParser::getSingleton(); }
    // Reads the writable copy, which is the one the setters and the first-run defaults write, not
    // the bundle's.
    std::string stored(const std::string& name) { return vqtest::readFile(roots.writable("common/" + name)); }

    vqtest::GameRoots roots;
};

// With no account file, getUidAndPassword resets both outputs and creates the file holding the
// empty account's bytes. The version and game setting come back as "1" and "".
TEST_F(StateFiles, AFirstRunReadsDefaultsAndLeavesAValidEmptyAccount)
{
    int uid = 5;
    std::string password = "old";
    store()->getUidAndPassword(uid, password);
    EXPECT_EQ(uid, 0);
    EXPECT_EQ(password, "");
    EXPECT_EQ(stored("uidandpassword.ini"), std::string("\x00\x00\x27\x0f\x00\x00\x00\x00\x00\x00", 10));
    EXPECT_EQ(store()->getCurVersionDetail().str(), "1");
    EXPECT_EQ(store()->getGameSetting().str(), "");

    // Captures log lines while getcurServerinfo runs with no server file, so the checks can see
    // which of its logged steps were reached.
    vqtest::LogCapture log;
    EXPECT_EQ(store()->getcurServerinfo().str(), "");
    EXPECT_TRUE(log.contains("getcurServerinfo  ==1"));
    EXPECT_TRUE(log.contains("getcurServerinfo  ==3"));
}

TEST_F(StateFiles, AForeignOrCutAccountFileGivesTheEmptyAccount)
{
    struct Case {
        const char* name;
        std::string bytes;
        int uid;
        std::string rewritten;  // "" when the file is left as it was
    };
    const std::string empty("\x00\x00\x27\x0f\x00\x00\x00\x00\x00\x00", 10);
    // A file that starts with other bytes, or is empty, is replaced by the empty account. A file
    // holding only the mark, or a password shorter than its length says, is left alone. In the cut
    // case the uid still reads 77 while the password comes back empty.
    const Case cases[] = {
        {"first int 1234", std::string("\x00\x00\x04\xd2\x00\x00\x00\x4d\x00\x00", 10), 0, empty},
        {"empty file", "", 0, empty},
        {"mark only", std::string("\x00\x00\x27\x0f", 4), 0, ""},
        {"password cut short", std::string("\x00\x00\x27\x0f\x00\x00\x00\x4d\x00\x09pw", 12), 77, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roots.inWritable("common/uidandpassword.ini", c.bytes);
        // The outputs start at values no case expects, so each check sees what getUidAndPassword
        // wrote.
        int uid = -1;
        std::string password = "x";
        store()->getUidAndPassword(uid, password);
        EXPECT_EQ(uid, c.uid);
        EXPECT_EQ(password, "");
        EXPECT_EQ(stored("uidandpassword.ini"), c.rewritten.empty() ? c.bytes : c.rewritten);
    }
}

TEST_F(StateFiles, WrittenValuesReadBack)
{
    // The second call replaces the first whole: the uid becomes 78 and the password is the one
    // given last.
    store()->setUidAndPassword(77, "");
    store()->setUidAndPassword(78, "s3cret");
    int uid = 0;
    std::string password;
    store()->getUidAndPassword(uid, password);
    EXPECT_EQ(uid, 78);
    EXPECT_EQ(password, "s3cret");  // stored as typed
    EXPECT_EQ(stored("uidandpassword.ini"), std::string("\x00\x00\x27\x0f\x00\x00\x00\x4e\x00\x06s3cret", 16));

    store()->SevecurServerinfo("Server 3");
    store()->setGameSetting("1|0");
    EXPECT_EQ(store()->getcurServerinfo().str(), "Server 3");
    EXPECT_EQ(store()->getGameSetting().str(), "1|0");
    // The server name is stored after a two-byte length, here 8 for "Server 3".
    EXPECT_EQ(stored("curServer.ini"), std::string("\x00\x08Server 3", 10));
}

TEST_F(StateFiles, ABundleVersionServesUntilOneIsWritten)
{
    // At first only the bundle holds a version, in the same length-prefixed form.
    roots.inBundle("common/curVersion.ini", std::string("\x00\x02" "12", 4));
    EXPECT_EQ(store()->getCurVersionDetail().str(), "12");
    // The write lands in the writable root, which the getter then prefers; the bundle file keeps
    // "12".
    store()->setCurVersionDetail("13");
    EXPECT_EQ(store()->getCurVersionDetail().str(), "13");
    EXPECT_EQ(vqtest::readFile(roots.bundle.file("common/curVersion.ini")), std::string("\x00\x02" "12", 4));
}

TEST_F(StateFiles, GetTableDataCountsNonBlankLines)
{
    roots.inBundle("common/lua/list.txt", "\r\nfirst\r\n\r\nsecond\n" + std::string(1500, 'x') + "\nfourth");
    struct Case {
        int n;
        const char* line;
    };
    for (const Case& c : {Case{1, "first"}, Case{2, "second"}, Case{4, "fourth"}, Case{5, ""}, Case{0, ""},
                          Case{-1, ""}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(store()->getTableData("lua/list.txt", c.n).str(), c.line);
    }
    // A line past the old 1024-byte buffer comes back whole.
    EXPECT_EQ(store()->getTableData("lua/list.txt", 3).str(), std::string(1500, 'x'));
    // A missing file gives "" rather than failing.
    EXPECT_EQ(store()->getTableData("lua/none.txt", 1).str(), "");
}

}  // namespace
