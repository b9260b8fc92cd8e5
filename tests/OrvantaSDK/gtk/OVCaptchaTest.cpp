// The captcha screen against the stand-in's captcha route: the picture and the key titles of an
// answer (and of damaged ones), typing, deleting, the refresh and the confirm with its toasts,
// and where the panel draws the refresh icon and the answer's edit box.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BundlePictureChecks.h"
#include "OVUIFixture.h"
#include "OVUIHost.h"
#include "OVUIClock.h"
#include "OperatorCodec.h"
#include "OperatorStandIn.h"
#include "OrvantaBundleWriter.h"
#include "PngWriter.h"
#include "ScreenLayoutChecks.h"
#include "VerifiCodeController.h"

namespace {

using fakeoperator::Answer;

class OVCaptchaTest : public vqtest::OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        // The bundle must be in place before any screen opens, since the drawing case looks for
        // one of its pictures inside the answer field.
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(operatorServer.bundle.path()));
        // The k1 query is what later checks find again as the "key" field of every captcha
        // request, including the one a refresh sends.
        address = operatorServer.server.httpBase() + "api/common/vcode?key=k1";
    }
    // Presents the captcha screen without animation over a new root controller in the package
    // window. It pumps 0.1 s so frames are laid out before they are read. The returned pointer
    // keeps the screen alive for the whole case.
    std::shared_ptr<VerifiCodeController> open()
    {
        auto screen = VerifiCodeController::initWithVcodeurl(address);
        screen->setVcodeConfirm([this](const std::string& answer) { confirmed.push_back(answer); });
        screen->setDissapear([this] { ++closed; });
        auto root = std::make_shared<ovui::ViewController>();
        packageWindow()->setRootViewController(root);
        root->presentViewController(screen, false);
        pump(0.1);
        return screen;
    }
    // Reads each key's normal-state title in order. The expected lists hold nine keys with the
    // third left untitled, so an answer's eight characters fill the other eight in order.
    static std::vector<std::string> titles(const VerifiCodeView& panel)
    {
        std::vector<std::string> out;
        for (const auto& key : panel.keyboardButtons())
            out.push_back(key->title(ovui::ControlStateNormal));
        return out;
    }
    size_t captchaRequests() const { return operatorServer.server.requestsTo("api/common/vcode").size(); }

    vqtest::OperatorStandIn operatorServer;
    std::string address;
    std::vector<std::string> confirmed;
    int closed = 0;
};

TEST_F(OVCaptchaTest, TheAnswerTitlesTheKeysAndShowsThePicture)
{
    auto screen = open();
    VerifiCodeView* panel = screen->verifiCodeView();
    ASSERT_NE(panel, nullptr);
    // 960 x 640: the shorter side less 30, centred.
    EXPECT_EQ(panel->frame(), (ovui::Rect{(960 - 610) / 2.f, (640 - 212) / 2.f, 610, 212}));
    // The fifth key is the middle key of the second row: its width is (610 − 22) / 3 = 196, its x
    // is 196 + 1 = 197, its y is 36 and its height is 35.
    EXPECT_EQ(panel->keyboardButtons()[4]->frame(), (ovui::Rect{(610 - 22) / 3.f + 1, 36, (610 - 22) / 3.f, 35}));

    // Before any answer: a key without a title adds nothing, and the confirm asks for the code.
    tap(*panel->keyboardButtons()[0]);
    EXPECT_EQ(panel->textString(), "");
    panel->confirmTapped();
    EXPECT_EQ(toasts(panel), (std::vector<std::string>{"请输入验证码"}));
    EXPECT_FALSE(panel->verifiCodeImage()->image());

    // The answer arrives asynchronously, so the check pumps until the image view holds a picture
    // rather than waiting a fixed time.
    OrvantaAPI::getVerifiCode(address);
    ASSERT_TRUE(pumpUntil([&] { return panel->verifiCodeImage()->image() != nullptr; }));
    EXPECT_EQ(titles(*panel), (std::vector<std::string>{"a", "b", "", "c", "d", "e", "f", "g", "h"}));
    // A width of 16 shows that the decoded picture itself, not some placeholder, went into the
    // image view.
    EXPECT_EQ(panel->verifiCodeImage()->image()->pixelWidth(), 16);
    EXPECT_EQ(operatorServer.server.requestsTo("api/common/vcode").at(0).field("key"), "k1");
}

// The refresh button covers the whole picture, its icon sits at the picture's right end (moved
// there by its image insets), and the answer field shows its edit box.
TEST_F(OVCaptchaTest, TheRefreshIconSitsAtThePicturesRightEndAndTheFieldShowsItsBox)
{
    auto screen = open();
    VerifiCodeView* panel = screen->verifiCodeView();
    const ovui::probe::Pixels pixels = draw(*panel->window()->rootView());
    const ovui::Rect picture = panel->verifiCodeImage()->frameInRoot();
    EXPECT_EQ(panel->refreshButton()->frameInRoot(), picture);
    // The end strip is the picture's rightmost 20 points, and the rest is everything to its left
    // at the same height.
    const ovui::Rect end{picture.maxX() - 20, picture.y(), 20, picture.height()};
    const ovui::Rect rest{picture.x(), picture.y(), picture.width() - 20, picture.height()};
    // The icon's light disc over the grey picture.
    constexpr uint32_t kDisc = 0xffffff;
    // pixelsOf counts pixels within 30 of white. More than 50 in the end strip and none in the
    // rest means the icon lies wholly inside the last 20 points.
    EXPECT_GT(vqtest::pixelsOf(pixels, end, kDisc, 30), 50) << "no icon at the right end";
    EXPECT_EQ(vqtest::pixelsOf(pixels, rest, kDisc, 30), 0) << "the icon left of the right end";
    EXPECT_TRUE(vqtest::showsBundlePicture(pixels, panel->vCodeTextfield()->frameInRoot(), "ovt_textfied_box_bg",
                                           {0, 0, 4, 4}));
}

TEST_F(OVCaptchaTest, DamagedAnswersLeaveThePictureGreyAndTheKeysAsTheyWere)
{
    auto screen = open();
    VerifiCodeView* panel = screen->verifiCodeView();
    const std::string picture = fakeoperator::base64(vqfixture::pngRGBA(2, 2, std::vector<uint8_t>(16, 200)));
    // Every case works on the same panel, so a damaged answer is expected to leave the titles set
    // by the case before it. The first case also shows that spaces after the commas are dropped
    // from titles. The list case shows that a bad image does not stop a valid eight-character
    // selection from retitling the keys.
    const struct {
        const char* name;
        Json::Value image;
        Json::Value selection;
        bool picture;
        std::vector<std::string> keys;
    } cases[] = {
        {"line breaks in the Base64, CJK keys", picture.substr(0, 10) + "\r\n" + picture.substr(10),
         "[甲,乙, 丙,丁,戊, 己, 庚, 辛, 壬]", true, {"甲", "乙", "", "丙", "丁", "戊", "己", "庚", "辛"}},
        {"seven characters keep the titles", picture, "[1, 2, 3, 4, 5, 6, 7]", true,
         {"甲", "乙", "", "丙", "丁", "戊", "己", "庚", "辛"}},
        {"not Base64", "!!!!", Json::Value(12345678), false, {"甲", "乙", "", "丙", "丁", "戊", "己", "庚", "辛"}},
        {"Base64 of no picture", fakeoperator::base64("not a png"), std::string(1001, 'x'), false,
         {"甲", "乙", "", "丙", "丁", "戊", "己", "庚", "辛"}},
        {"a list", Json::Value(Json::arrayValue), "[q,r,s,t,u,v,w,x]", false, {"q", "r", "", "s", "t", "u", "v", "w", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value answer;
        answer["image"] = c.image;
        answer["selectionCode"] = c.selection;
        answer["success"] = "1";
        // Scripted for one request only, so each case's answer serves exactly the ask it triggers.
        operatorServer.server.script("api/common/vcode", Answer::json(answer), 1);
        const size_t before = captchaRequests();
        OrvantaAPI::getVerifiCode(address);
        ASSERT_TRUE(pumpUntil([&] { return captchaRequests() > before; }));
        vqtest::OperatorStandIn::settle();
        EXPECT_EQ(panel->verifiCodeImage()->image() != nullptr, c.picture);
        EXPECT_EQ(titles(*panel), c.keys);
    }
}

TEST_F(OVCaptchaTest, TypingDeletingRefreshingAndConfirming)
{
    auto screen = open();
    VerifiCodeView* panel = screen->verifiCodeView();
    OrvantaAPI::getVerifiCode(address);
    ASSERT_TRUE(pumpUntil([&] { return titles(*panel)[0] == "a"; }));
    const auto& keys = panel->keyboardButtons();

    // The system keyboard never opens for the answer field.
    EXPECT_FALSE(panel->vCodeTextfield()->becomeFirstResponder());
    // Keys 0, 1 and 3 carry a, b and c, because key 2 has no title.
    for (int k : {0, 1, 3})
        tap(*keys[k]);
    EXPECT_EQ(panel->vCodeTextfield()->text(), "abc");
    panel->confirmTapped();
    EXPECT_EQ(toasts(panel).back(), "验证码格式错误");
    tap(*keys[4]);
    tap(*keys[5]);
    panel->confirmTapped();
    // Both three and five characters are refused with the format toast, while the four-character
    // answer further down is accepted.
    EXPECT_EQ(toasts(panel).back(), "验证码格式错误") << "five characters";
    EXPECT_TRUE(confirmed.empty());
    // The delete key removes only the last character, turning "abcde" into "abcd".
    tap(*keys[VerifiCodeView::kDeleteKey]);
    EXPECT_EQ(panel->textString(), "abcd");

    const size_t before = captchaRequests();
    // A refresh clears both the field and the typed string at once, then sends one new ask with
    // the same key.
    tap(*panel->refreshButton());
    EXPECT_EQ(panel->vCodeTextfield()->text(), "");
    EXPECT_EQ(panel->textString(), "");
    ASSERT_TRUE(pumpUntil([&] { return captchaRequests() == before + 1; }));
    EXPECT_EQ(operatorServer.server.requestsTo("api/common/vcode").back().field("key"), "k1");

    // Keys 8, 7, 6 and 0 give h, g, f and a. The confirm button hands "hgfa" to the confirm
    // callback, and the screen then closes exactly once.
    for (int k : {8, 7, 6, 0})
        tap(*keys[k]);
    tap(*panel->confirmButton());
    EXPECT_EQ(confirmed, (std::vector<std::string>{"hgfa"}));
    EXPECT_EQ(closed, 1);
}

}  // namespace
