// The package's utilities: validators, bundle resources, the channel id, the device id across a
// restart of the stores, the device description, digests, message boxes, and the store files'
// handling of damaged, mis-moded and unreadable files.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "BundlePictureChecks.h"
#include "CCFileUtils.h"
#include "OVStoreFile.h"
#include "OVUIDevice.h"
#include "OVUIFixture.h"
#include "OVUIProgressOverlay.h"
#include "OVUtil.h"
#include "OrvantaBundleWriter.h"
#include "TestDir.h"

namespace {

using core2d::CCFileUtils;

// Each test runs with the bundle and documents paths pointed at the fixture's own TestDir folders,
// so bundle lookups and store files start from what the test writes there. The previous paths are
// saved and put back in TearDown.
class OVUtilTest : public vqtest::OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        // The global paths are saved before they are replaced, because TearDown must restore them
        // for later tests in the same process.
        m_bundle = CCFileUtils::getBundlePath();
        m_documents = CCFileUtils::getDocumentsPath();
        CCFileUtils::setBundlePath(bundle.path());
        CCFileUtils::setDocumentsPath(data.path());
        // The stores and OVUtil's kept values are reset only after the paths change, so they read
        // from this test's folders and not from the previous paths.
        OVStoreFile::reloadAll();
        OVUtil::resetForTesting();
    }
    void TearDown() override
    {
        // Teardown mirrors SetUp: the paths go back first, then the reload and reset, so no store
        // or kept value still refers to this test's folders.
        CCFileUtils::setBundlePath(m_bundle);
        CCFileUtils::setDocumentsPath(m_documents);
        OVStoreFile::reloadAll();
        OVUtil::resetForTesting();
        OVUIFixture::TearDown();
    }
    // A restart: the stores read their files again and the kept values are gone.
    static void restart()
    {
        OVStoreFile::reloadAll();
        OVUtil::resetForTesting();
    }

    // The bundle folder is given as the bundle path and data as the documents path; the store
    // files (kKeychainFile, kDefaultsFile) live under data.
    vqtest::TestDir bundle;
    vqtest::TestDir data;
    // These hold the paths in effect before SetUp, for TearDown to restore.
    std::string m_bundle;
    std::string m_documents;
};

TEST_F(OVUtilTest, Validators)
{
    // Each case pairs a validator with an input and the expected verdict. The failing inputs sit
    // one rule away from a passing one: 13800138000 (11 digits, leading 1) passes, while 10 or 12
    // digits, a leading 2 or a trailing letter fail.
    struct Case {
        bool (*check)(const std::string&);
        const char* text;
        bool ok;
    } cases[] = {
        {OVUtil::validateMobile, "13800138000", true},   {OVUtil::validateMobile, "1380013800", false},
        {OVUtil::validateMobile, "138001380001", false}, {OVUtil::validateMobile, "23800138000", false},
        {OVUtil::validateMobile, "1380013800a", false},  {OVUtil::validateUserName, "ab", true},
        {OVUtil::validateUserName, "a123456789", true},  {OVUtil::validateUserName, "a", false},
        {OVUtil::validateUserName, "1abc", false},       {OVUtil::validateUserName, "a1234567890", false},
        {OVUtil::validateUserName, "ab_c", false},       {OVUtil::validatePassword, "abc123", true},
        {OVUtil::validatePassword, "abcdefgh12345678", true}, {OVUtil::validatePassword, "abc12", false},
        {OVUtil::validatePassword, "abc 123", false},    {OVUtil::validatePassword, "abc123!", false},
        {OVUtil::validatePassword, "abcdefgh123456789", false}, {OVUtil::validateNationalID, "12345X", true},
        {OVUtil::validateNationalID, "123456", true},    {OVUtil::validateNationalID, "1234X6", false},
        {OVUtil::validateEmailAddress, "a_b.c@x-y.com", true}, {OVUtil::validateEmailAddress, "a@b", false},
        {OVUtil::validateMoney, "12", true},             {OVUtil::validateMoney, "1,234.50", true},
        {OVUtil::validateMoney, "0.5", true},            {OVUtil::validateMoney, "12.345", false},
        {OVUtil::validateMoney, "12a5", false},          {OVUtil::validateMoney, "1,23", false},
    };
    // Streaming c.text makes a failure report show which input disagreed.
    for (const Case& c : cases)
        EXPECT_EQ(c.check(c.text), c.ok) << c.text;
    // Every validator rejects the empty string, whatever its own length rule.
    for (auto check : {OVUtil::validateMobile, OVUtil::validateUserName, OVUtil::validateEmailAddress,
                       OVUtil::validatePassword, OVUtil::validateNationalID, OVUtil::validateMoney})
        EXPECT_FALSE(check(""));
}

TEST_F(OVUtilTest, WithoutTheBundleOneLineAndNoResources)
{
    // Stderr is captured around the first two calls, because the missing-bundle message is written
    // there when OVUtil first needs the bundle.
    testing::internal::CaptureStderr();
    EXPECT_EQ(OVUtil::bundlePath(), "");
    OVUtil::imageNamed("ovt_return");
    const std::string err = testing::internal::GetCapturedStderr();
    // Only the source-file prefix is looked for, with no line number.
    EXPECT_NE(err.find("OVUtil.cpp:"), std::string::npos) << err;
    EXPECT_NE(err.find("\t+[OVUtil initialize]\tLoad OrvantaSDk.bundle failed! Please add OrvantaSDK.bundle first.\n"),
              std::string::npos)
        << err;
    // Two calls needed the bundle, but only one line may appear.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "once per process";
    // After the warning, lookups still fail without output: there is no image and no channel id
    // while no OrvantaSDK.bundle exists.
    EXPECT_FALSE(OVUtil::imageNamed("ovt_return"));
    EXPECT_FALSE(OVUtil::ChannelId());
}

TEST_F(OVUtilTest, BundleImagesAndChannelId)
{
    ASSERT_TRUE(vqfixture::writeOrvantaBundle(bundle.path(), ""));
    const std::string plist = bundle.path() + "/OrvantaSDK.bundle/ChannelID.plist";
    EXPECT_FALSE(OVUtil::ChannelId()) << "no channel file yet";
    // ChannelId caches only a found value. A miss leaves the next call free to read the plist
    // again, but once 2001 is found, the rewrite to 3003 is not seen.
    std::ofstream(plist) << vqfixture::channelPlist("2001");
    EXPECT_EQ(OVUtil::ChannelId(), "2001") << "looked for again";
    std::ofstream(plist) << vqfixture::channelPlist("3003");
    EXPECT_EQ(OVUtil::ChannelId(), "2001") << "kept once found";

    // imageNamed accepts the name with or without the .png suffix, and both forms resolve to the
    // same 30x30 bundle picture.
    for (const char* name : {"ovt_return", "ovt_return.png"}) {
        ovui::ImagePtr image = OVUtil::imageNamed(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->size(), (ovui::Size{30, 30}));
        EXPECT_TRUE(vqtest::isBundlePicture(image, "ovt_return"));
    }
    // An empty name, an unknown name and a name climbing out of the bundle with .. all give no
    // image.
    EXPECT_FALSE(OVUtil::imageNamed(""));
    EXPECT_FALSE(OVUtil::imageNamed("ovt_nothing"));
    EXPECT_FALSE(OVUtil::imageNamed("../OrvantaSDK.bundle/ovt_return"));
}

TEST_F(OVUtilTest, ColoursDigestsAndKeptValues)
{
    // Each pair of hex digits becomes a channel over 255: 13 gives 19/255, 98 gives 152/255 and ff
    // gives 1. Alpha is 1 for the six-digit form.
    const ovui::Color c = OVUtil::colorWithHex("1398ff");
    EXPECT_FLOAT_EQ(c.red, 19 / 255.f);
    EXPECT_FLOAT_EQ(c.green, 152 / 255.f);
    EXPECT_FLOAT_EQ(c.blue, 1);
    EXPECT_FLOAT_EQ(c.alpha, 1);
    // Upper- and lower-case hex digits give the same colour.
    EXPECT_EQ(OVUtil::colorWithHex("1398FF"), c);
    // The digest is of the character's UTF-8 bytes, written as 64 lowercase hex digits.
    EXPECT_EQ(OVUtil::sha256("中"), "a567bdaa11367f260f0708391f4d10766b5962f565d9e432f17981a3584fe1e2");
    // After resetForTesting, the unread count is 0 and both message kinds are shown.
    EXPECT_EQ(OVUtil::readingMsgsCount(), 0u);
    EXPECT_TRUE(OVUtil::sysMsgTypeShow());
    EXPECT_TRUE(OVUtil::actionMsgTypeShow());
}

TEST_F(OVUtilTest, DeviceIdSurvivesARestartUntilItsItemGoes)
{
    // The id has the 8-4-4-4-12 form: 36 characters, hyphens at 8, 13, 18 and 23, and otherwise
    // upper-case hex only.
    const std::string id = OVUtil::DeviceUUID();
    ASSERT_EQ(id.size(), 36u);
    for (size_t i : {8u, 13u, 18u, 23u})
        EXPECT_EQ(id[i], '-');
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF-"), std::string::npos) << id;
    // The same id returns from a second call and after restart, so it is read back from the
    // keychain file and not only held in memory.
    EXPECT_EQ(OVUtil::DeviceUUID(), id);
    restart();
    EXPECT_EQ(OVUtil::DeviceUUID(), id);
    // The keychain file is kept readable and writable by its owner alone (mode 0600).
    struct stat st;
    ASSERT_EQ(stat(data.file(OVStoreFile::kKeychainFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Once the item under that service and account is removed, a restart finds nothing to read
    // back, so a new id is made.
    OVStoreFile::keychain().removeItem(OVUtil::kDeviceUUIDService, OVUtil::kDeviceUUIDAccount);
    restart();
    EXPECT_NE(OVUtil::DeviceUUID(), id);
}

// The model from uname; the system version is the one the package reports everywhere.
TEST_F(OVUtilTest, DeviceDescriptionFromUname)
{
    // sInfo is eight fields joined by '&'. The loop splits at each '&', and the final push adds
    // the text after the last one, so empty fields count too (a&&b gives three).
    const std::string info = OVUtil::sInfo();
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t at; (at = info.find('&', start)) != std::string::npos; start = at + 1)
        fields.push_back(info.substr(start, at - start));
    fields.push_back(info.substr(start));
    ASSERT_EQ(fields.size(), 8u) << info;
    EXPECT_EQ(fields[0], OVUtil::DeviceUUID());
    // Concatenating fields 1, 2, 6 and 7 checks in one comparison that all four are empty.
    EXPECT_EQ(fields[1] + fields[2] + fields[6] + fields[7], "");
    // Fields 3 and 4 both hold the machine name, which must not be empty, and field 5 is the fixed
    // system version.
    EXPECT_EQ(fields[3], ovui::Device::machine());
    EXPECT_EQ(fields[4], fields[3]);
    EXPECT_EQ(fields[5], "9.0");
    EXPECT_EQ(fields[5], ovui::Device::systemVersion());
    EXPECT_FALSE(fields[3].empty());
}

TEST_F(OVUtilTest, MessageBoxes)
{
    // The boxes are placed in the package window's root view, and pump runs the loop for the given
    // time so timed fades can happen.
    ovui::Window* window = packageWindow();
    ovui::View* view = window->rootView();
    // A box shown with messageBoxDetail under tag 100 is still there after five seconds of
    // pumping.
    OVUtil::messageBoxDetail(view, "正在初始化...", 1000, 100);
    pump(5);
    EXPECT_EQ(toasts(view), (std::vector<std::string>{"正在初始化..."})) << "tag 100 stays";
    // Hiding without a tag uses the default box tag and leaves the tag-100 box; only hiding with
    // 100 removes it and empties the view.
    OVUtil::messageBoxHidden(view);
    pump(1);
    EXPECT_EQ(toasts(view).size(), 1u) << "tag 110 is another box";
    OVUtil::messageBoxHidden(view, 100);
    pump(1);
    EXPECT_TRUE(view->subviews().empty());

    // messageBox takes no view yet lands in this root view. A second call removes the first box at
    // once, and after 2.5 seconds the kMessageBoxTag view itself is gone, not only hidden.
    OVUtil::messageBox("first");
    OVUtil::messageBox("second");
    EXPECT_EQ(toasts(view), (std::vector<std::string>{"second"})) << "the first goes at once";
    pump(1.5);
    EXPECT_EQ(toasts(view), (std::vector<std::string>{"second"}));
    pump(1);
    EXPECT_TRUE(toasts(view).empty()) << "two seconds, then it fades";
    EXPECT_EQ(view->viewWithTag(OVUtil::kMessageBoxTag), nullptr);

    // showHubForView adds an ActivityIndicator below the view. Hiding it and pumping removes it,
    // and a second hide with none shown must not fail.
    OVUtil::showHubForView(view);
    EXPECT_EQ(findClassName(view, "ActivityIndicator") != nullptr, true);
    OVUtil::hideHubForView(view);
    pump(1);
    EXPECT_TRUE(view->subviews().empty());
    OVUtil::hideHubForView(view);  // none shown: nothing happens
}

TEST_F(OVUtilTest, StoreFilesDamagedMisModedAndUnreadable)
{
    // The keychain file is cut off mid-object, so it cannot be parsed.
    const std::string keychain = data.file(OVStoreFile::kKeychainFile);
    data.write(OVStoreFile::kKeychainFile, "{\"OVGameCenter\": {\"Device_UUID\": ");
    // On reload, a damaged file gives an empty store and its bytes are kept beside it with the
    // .damaged suffix. The store can still be written afterwards.
    OVStoreFile::reloadAll();
    EXPECT_FALSE(OVStoreFile::keychain().item("OVGameCenter", "Device_UUID"));
    EXPECT_EQ(data.read(std::string(OVStoreFile::kKeychainFile) + ".damaged"), "{\"OVGameCenter\": {\"Device_UUID\": ");
    EXPECT_TRUE(OVStoreFile::keychain().setItem("s", "a", "v"));

    // A keychain file with a wider mode is still read, and the reload puts its mode back to 0600.
    chmod(keychain.c_str(), 0644);
    OVStoreFile::reloadAll();
    EXPECT_EQ(OVStoreFile::keychain().item("s", "a"), "v");
    struct stat st;
    stat(keychain.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A folder where the defaults file should be cannot be read: it is never replaced.
    mkdir(data.file(OVStoreFile::kDefaultsFile).c_str(), 0700);
    OVStoreFile::reloadAll();
    EXPECT_FALSE(OVStoreFile::defaults().isWritable());
    EXPECT_FALSE(OVStoreFile::defaults().setValue("mid", "1"));
    // The comma operator runs stat first and then hands st.st_mode to S_ISDIR.
    EXPECT_TRUE(S_ISDIR((stat(data.file(OVStoreFile::kDefaultsFile).c_str(), &st), st.st_mode)));

    // parse rejects a top-level array or string, trailing text after the object, and a repeated
    // key.
    for (const char* bad : {"[]", "\"text\"", "{\"a\":1}{", "{\"a\":1,\"a\":2}"}) {
        Json::Value root;
        std::string error;
        EXPECT_FALSE(OVStoreFile::parse(bad, root, error)) << bad;
    }
}

}  // namespace
