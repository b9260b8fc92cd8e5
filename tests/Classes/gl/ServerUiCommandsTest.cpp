// The server's UI commands on a running base scene, delivered through the engine message
// centre: opening the layout asked for last (a window once, on the navigation controller),
// the client's event report byte by byte, and UI archives saved and opened or refused.
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "../../widgets/gl/WindowFixture.h"
#include "CCMessageBox.h"
#include "FileTransport.h"
#include "GlobalFunction.h"
#include "SCActivityIndicator.h"
#include "SCBaseScene.h"
#include "SCDataTransStream.h"
#include "SCMessageCenter.h"
#include "SCNavigationController.h"
#include "SCPath.h"
#include "SCriptUIController.h"
#include "ScriptDataParser.h"
#include "ScriptRequest.h"
#include "TestDir.h"
#include "UILayoutWriter.h"

using VIZeridu::SCBaseScene;
using VIZeridu::SCDataTransStream;
using VIZeridu::SCMessageCenter;
using VIZeridu::SCNode;
using vqfixture::UIRecord;
using vqfixture::uiLayoutBytes;

namespace {

// The last message box, as "title|msg"; SetUp clears it, and the failure test clears it again
// between its two commands.
std::string g_alert;

// One top-level layout record of 200 x 100 with the given id and type; SetUp uses type 7 for the
// window and 8 for the label.
UIRecord topRecord(int id, int type)
{
    UIRecord r;
    r.id = id;
    r.type = uint8_t(type);
    r.width = 200;
    r.height = 100;
    return r;
}

class ServerUiCommands : public vqtest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The hook records message boxes instead of showing them; TearDown removes it before the
        // other purges run.
        core2d::CCSetMessageBoxHook([](const char* msg, const char* title, const char*) {
            g_alert = std::string(title) + "|" + msg;
        });
        g_alert.clear();
        base = SCBaseScene::scene();
        ASSERT_NE(base, nullptr);
        director()->replaceScene(base);
        // One frame, so the base scene is running before its UI node is taken.
        frames(1);
        ui = base->getUINode();
        // Receivers an earlier test of this process left would be registered with a message
        // centre of its own, and its saved archives would stand in this test's way.
        FileTransport::purgeSingleton();
        ScriptRequest::purgeSingleton();
        SCMessageCenter::purgeSingleton();
        // Clears the documents folder where savedArchive files go, so a folder or zip left by an
        // earlier test cannot change this one.
        std::filesystem::remove_all((VIZeridu::SCPath::getSingleton()->getDocumentPath() + "ui").getData());
        // Taken after the purges, so these are fresh instances tied to the fresh message centre.
        request = ScriptRequest::getSingleton();
        files = FileTransport::getSingleton();
        // Set 5 opens a window, set 6 a label.
        bundle.write("common/ui/5/5.ui", uiLayoutBytes({topRecord(5, 7)}));
        bundle.write("common/ui/6/6.ui", uiLayoutBytes({topRecord(6, 8)}));
    }
    void TearDown() override
    {
        core2d::CCSetMessageBoxHook(nullptr);
        VIZeridu::SCActivityIndicator::purgeSingleton();
        FileTransport::purgeSingleton();
        ScriptRequest::purgeSingleton();
        SCMessageCenter::purgeSingleton();
        WindowFixture::TearDown();
    }

    // Queues an engine stream of the command and lets a frame's drain hand it over.
    void deliver(unsigned short command, void (*fill)(SCDataTransStream&, int), int value = 0)
    {
        // The stream is made with new and passed to the message centre; this code keeps no pointer
        // and deletes nothing.
        SCDataTransStream* stream = new SCDataTransStream(command);
        fill(*stream, value);
        SCMessageCenter::postMessage(stream);
        // The frame lets the message centre drain its queue and hand the stream to its receiver.
        frames(1);
    }
    void subCode(unsigned short code, int id = 0)
    {
        if (code == ScriptRequest::kRequest)
            deliver(ScriptRequest::kCommand, [](SCDataTransStream& s, int v) {
                s.writeShort(ScriptRequest::kRequest);
                s.writeInt(v);
            }, id);
        else
            deliver(ScriptRequest::kCommand, [](SCDataTransStream& s, int v) { s.writeShort(uint16_t(v)); }, code);
    }
    // Counts direct children of the UI node with the tag, which shows duplicates that a single
    // getChildByTag would hide.
    int childrenTagged(int tag)
    {
        int n = 0;
        core2d::CCArray* children = ui->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            n += static_cast<core2d::CCNode*>(children->objectAtIndex(i))->getTag() == tag;
        return n;
    }
    int controllers()
    {
        core2d::CCArray* list = base->getNavigationController()->getWindowControllers();
        // A missing list counts as no controllers.
        return list ? int(list->count()) : 0;
    }
    std::string savedArchive(int id)
    {
        return (VIZeridu::SCPath::getSingleton()->getDocumentPath() + "ui/" + id + ".zip").getData();
    }

    SCBaseScene* base = nullptr;
    SCNode* ui = nullptr;
    ScriptRequest* request = nullptr;
    FileTransport* files = nullptr;
};

TEST_F(ServerUiCommands, OpenBeforeAnyRequestOpensNothing)
{
    const int before = ui->getChildrenCount();
    // With no layout requested yet, opening adds nothing.
    subCode(ScriptRequest::kOpen);
    EXPECT_EQ(ui->getChildrenCount(), before);
    EXPECT_EQ(controllers(), 0);
    subCode(99);  // unknown sub-codes are ignored
    // The unknown sub-code leaves the requested id at 0.
    EXPECT_EQ(request->getRequestedLayoutId(), 0);
}

TEST_F(ServerUiCommands, AWindowOpensOnceOnTheNavigationController)
{
    subCode(ScriptRequest::kRequest, 5);
    EXPECT_EQ(request->getRequestedLayoutId(), 5);
    subCode(ScriptRequest::kOpen);
    subCode(ScriptRequest::kOpen);  // finds its tag on the UI node
    // The frames give the window's opening time to run before the controller is looked up.
    frames(30);
    EXPECT_EQ(controllers(), 1);
    auto* controller = dynamic_cast<SCriptUIController*>(base->getNavigationController()->getWindowControllerByTag(5));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->getWindow()->getParent(), ui);
    // Two opens leave one window on the UI node and one controller.
    EXPECT_EQ(childrenTagged(5), 1);
}

TEST_F(ServerUiCommands, OtherWidgetsGoOnTheUiNodeOnce)
{
    // parseUi runs directly, with no message; the second call finds the tag and adds nothing.
    request->parseUi(6);
    request->parseUi(6);
    request->parseUi(7);  // no such layout
    EXPECT_EQ(childrenTagged(6), 1);
    EXPECT_EQ(controllers(), 0);
}

// The big-endian bytes of tagged values, as the engine protocol lays them out.
struct Bytes {
    std::string out;
    Bytes& u16(uint16_t v)
    {
        // The high byte goes first: 1608 gives 0x06 0x48.
        out += char(v >> 8);
        out += char(v & 0xff);
        return *this;
    }
    Bytes& i32(int32_t v)
    {
        // The tag 0x04, then four bytes with the high byte first: -2 gives 04 FF FF FF FE.
        out += char(0x04);
        for (int shift = 24; shift >= 0; shift -= 8)
            out += char((uint32_t(v) >> shift) & 0xff);
        return *this;
    }
    Bytes& str(const std::string& s)
    {
        // The tag 0x06, a two-byte length, then the raw bytes; "" gives 06 00 00.
        out += char(0x06);
        u16(uint16_t(s.size()));
        out += s;
        return *this;
    }
};

TEST_F(ServerUiCommands, TheReportPadsItsValuesToSixPairs)
{
    // The 9 given here is the script id read back after the 15 below.
    request->requestScript(9, 0);
    request->beginEvent();
    request->setTagList("1200-3");
    request->setTagList(nullptr);  // keeps the path
    request->addIntData(11);
    request->addStringData("s1");
    request->addIntData(-2);
    request->addIntData(3);
    request->commitEvent();
    SCDataTransStream* report = request->getLastReport();
    ASSERT_NE(report, nullptr);

    Bytes body;
    body.u16(1608);
    body.out += char(0x03);
    // Strings pair with ints in the order they were added: (11, "s1"), then (-2, "") and (3, "")
    // with the string list padded by empty strings.
    body.u16(15).i32(9).str("1200-3").i32(11).str("s1").i32(-2).str("").i32(3).str("");
    for (int i = 0; i < 3; ++i)
        body.i32(0).str("");
    Bytes whole;
    // The length prefix counts the body plus its own two bytes.
    whole.u16(uint16_t(body.out.size() + 2));
    whole.out += body.out;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(report->getBuffer()), report->getSize()), whole.out);

    // A new event starts empty; more than six values of a kind are dropped.
    request->beginEvent();
    for (int i = 1; i <= 8; ++i)
        request->addIntData(i);
    request->commitEvent();
    report = request->getLastReport();
    // Skips the header so the reads below start at the sub-code.
    report->readCommand();
    EXPECT_EQ(report->readShort(), 15);
    EXPECT_EQ(report->readInt(), 9);
    // The tag list of this event is read and not checked.
    report->readString();
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(report->readInt(), i);
        // Each padding string reads back as nullptr.
        EXPECT_EQ(report->readString(), nullptr);
    }
    // After the sixth pair the stream has nothing left, and readInt gives 0.
    EXPECT_EQ(report->readInt(), 0);  // nothing follows
}

TEST_F(ServerUiCommands, RecordsRunAndScriptsReportIntoTheRequestReceiver)
{
    request->parseUi(6);
    SCNode* label = static_cast<SCNode*>(ui->getChildByTag(6));
    ASSERT_NE(label, nullptr);
    // Two records, each a tag string "6", a byte 5, a code byte and a string argument.
    deliver(ScriptRequest::kCommand, [](SCDataTransStream& s, int) {
        s.writeShort(ScriptRequest::kRecords);
        s.writeByte(2);
        s.writeString("6");
        s.writeByte(5);
        s.writeByte(102);
        s.writeString("0");
        s.writeString("6");
        s.writeByte(5);
        s.writeByte(107);  // a script's request lands here too
        s.writeString("31-0");
    });
    // The first record, code 102 with "0", hides the label.
    EXPECT_FALSE(label->getIsVisible());
    // The second record, code 107 with "31-0", sets the requested layout to 31.
    EXPECT_EQ(request->getRequestedLayoutId(), 31);

    // A widget's text script fills the report this receiver builds.
    request->beginEvent();
    request->setTagList("6");
    // The parsed script adds its int and string to the open event; the report then carries 12 and
    // "abc" after the path "6".
    ScriptDataParser::getSingleton()->parseData("x,6,5,104,#abc#-$12$");
    request->commitEvent();
    SCDataTransStream* report = request->getLastReport();
    ASSERT_NE(report, nullptr);
    report->readCommand();
    EXPECT_EQ(report->readShort(), 15);
    // 31 is the layout the second record requested.
    EXPECT_EQ(report->readInt(), 31);
    EXPECT_STREQ(report->readString()->getData(), "6");
    EXPECT_EQ(report->readInt(), 12);
    EXPECT_STREQ(report->readString()->getData(), "abc");
}

TEST_F(ServerUiCommands, AnArchiveIsSavedAndItsLayoutOpened)
{
    deliver(FileTransport::kCommand, [](SCDataTransStream& s, int) {
        // Command byte 45, layout id 6, a short 0, then seven bytes of archive data.
        s.writeByte(45);
        s.writeInt(6);
        s.writeShort(0);
        s.writeData("PK\3\4zip", 7);
    });
    // The bytes are saved unchanged under the layout id's archive path.
    EXPECT_EQ(vqtest::readFile(savedArchive(6)), std::string("PK\3\4zip", 7));
    // Layout 6, a label, opens on the UI node after the save.
    EXPECT_EQ(childrenTagged(6), 1);
    EXPECT_EQ(g_alert, "");
}

TEST_F(ServerUiCommands, AFailedSaveAlertsAndOpensNothing)
{
    // The archive's place is taken by a folder; then a command without its data block.
    ASSERT_EQ(mkdir(savedArchive(6).c_str(), 0700), 0);
    deliver(FileTransport::kCommand, [](SCDataTransStream& s, int) {
        s.writeByte(45);
        s.writeInt(6);
        s.writeShort(0);
        s.writeData("PK", 2);
    });
    EXPECT_EQ(g_alert, "error|file trans error!");
    EXPECT_EQ(childrenTagged(6), 0);

    g_alert.clear();
    deliver(FileTransport::kCommand, [](SCDataTransStream& s, int) {
        // This command stops after the layout id, with no short and no data block.
        s.writeByte(45);
        s.writeInt(5);
    });
    EXPECT_EQ(g_alert, "error|file trans error!");
    // Layout 5 is a window, and no controller for it is made.
    EXPECT_EQ(controllers(), 0);
}

TEST_F(ServerUiCommands, EveryFileCommandClosesTheWaitingIndicator)
{
    VIZeridu::SCActivityIndicator* indicator = VIZeridu::SCActivityIndicator::getSingleton();
    indicator->show(5);
    ASSERT_NE(indicator->getParent(), nullptr);
    deliver(FileTransport::kCommand, [](SCDataTransStream& s, int) {
        // Byte 44 instead of 45: no layout opens and no alert is shown, but the indicator still
        // closes.
        s.writeByte(44);
        s.writeInt(6);
        s.writeShort(0);
        s.writeData("PK", 2);
    });
    EXPECT_EQ(indicator->getParent(), nullptr);
    EXPECT_EQ(childrenTagged(6), 0);
    EXPECT_EQ(g_alert, "");
}

}  // namespace
