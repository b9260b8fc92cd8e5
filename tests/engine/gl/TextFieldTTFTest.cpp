// The text field: placeholder, typing through the input-method dispatcher, deleting whole
// characters, ending input at a newline, the veto delegate and drawing in the placeholder colour.
#include <algorithm>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCIMEDispatcher.h"
#include "CCScene.h"
#include "CCTextFieldTTF.h"
#include "DirectorFixture.h"

using namespace core2d;

namespace {

// Delegate whose veto answers are the public flags, all false by default so nothing is refused. It
// records the bytes of every insert and delete it is offered.
class Veto : public CCTextFieldDelegate {
public:
    bool attach = false, detach = false, insert = false, remove = false, draw = false;
    std::vector<std::string> inserts;
    std::vector<std::string> deletes;

    bool vetoAttachWithIME(CCTextFieldTTF*) override { return attach; }
    bool vetoDetachWithIME(CCTextFieldTTF*) override { return detach; }
    bool vetoInsertText(CCTextFieldTTF*, const char* text, int len) override
    {
        // Built from text and len, so only the offered bytes are kept.
        inserts.emplace_back(text, len);
        return insert;
    }
    bool vetoDeleteBackward(CCTextFieldTTF*, const char* text, int len) override
    {
        deletes.emplace_back(text, len);
        return remove;
    }
    bool vetoDraw(CCTextFieldTTF*) override { return draw; }
};

// Runs an empty scene and makes a field with the placeholder Name; each test attaches it to the
// input-method dispatcher itself.
class TextFieldTTFTest : public vqtest::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        scene = CCScene::node();
        director()->runWithScene(scene);
        field = CCTextFieldTTF::textFieldWithPlaceHolder("Name", "Arial", 24);
        ASSERT_NE(field, nullptr);
    }
    void TearDown() override
    {
        // Delegates are test locals, gone by now.
        field->setDelegate(nullptr);
        // Done after the delegate is cleared, so detaching consults no delegate that has already
        // been destroyed.
        field->detachWithIME();
        DirectorFixture::TearDown();
    }
    void type(const std::string& text)
    {
        // Text goes through the shared dispatcher to whichever field is attached, as a keyboard's
        // would.
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), static_cast<int>(text.size()));
    }
    void backspace() { CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward(); }
    // What the label shows, which is the placeholder while nothing is typed.
    std::string shown() { return field->CCLabelTTF::getString(); }
    // True only while this field is the dispatcher's attached delegate; a newline that ends input
    // clears it.
    bool attached() { return CCIMEDispatcher::sharedDispatcher()->attachedDelegate() == field; }
    // The brightest channel of any pixel of a drawn frame.
    int brightest()
    {
        // The capture is armed before the frame is drawn, so capturedPixels holds this frame.
        view().captureNextFrame();
        advanceTime(1.0 / 60);
        director()->mainLoop();
        int most = 0;
        const std::vector<uint8_t>& px = view().capturedPixels();
        // Pixels are 4 bytes each and the fourth, alpha, is skipped; i + 3 < size keeps a partial
        // last pixel out.
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            most = std::max({most, int(px[i]), int(px[i + 1]), int(px[i + 2])});
        return most;
    }

    CCScene* scene = nullptr;
    CCTextFieldTTF* field = nullptr;
};

}  // namespace

TEST_F(TextFieldTTFTest, TypingReplacesThePlaceholder)
{
    EXPECT_STREQ(field->getString(), "");
    EXPECT_STREQ(field->getPlaceHolder(), "Name");
    EXPECT_EQ(shown(), "Name");
    // The default placeholder colour is mid grey, 127 in each channel.
    EXPECT_EQ(field->getColorSpaceHolder(), ccc3(127, 127, 127));

    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(view().isKeyboardShown());
    type("ab");
    EXPECT_STREQ(field->getString(), "ab");
    EXPECT_STREQ(field->getContentText(), "ab");
    EXPECT_EQ(shown(), "ab");
    EXPECT_EQ(field->getCharCount(), 2);

    field->setPlaceHolder("Other");  // not shown while there is text
    EXPECT_EQ(shown(), "ab");
    // A null string clears the text, so the new placeholder shows and no characters are counted.
    field->setString(nullptr);
    EXPECT_EQ(shown(), "Other");
    EXPECT_EQ(field->getCharCount(), 0);

    // Initialised straight with a placeholder, a field still starts empty.
    CCTextFieldTTF direct;
    ASSERT_TRUE(direct.initWithPlaceHolder("Hint", CCSize(100, 30), CCTextAlignmentLeft, "Arial", 20));
    EXPECT_STREQ(direct.getString(), "");
    EXPECT_EQ(direct.CCLabelTTF::getString(), std::string("Hint"));
}

TEST_F(TextFieldTTFTest, NewlineEndsInputAndBackspaceTakesWholeCharacters)
{
    ASSERT_TRUE(field->attachWithIME());
    type("x\ny");
    // Text before the newline is kept and the rest is dropped; the field detaches and hides the
    // keyboard.
    EXPECT_STREQ(field->getString(), "x");
    EXPECT_FALSE(attached());
    EXPECT_FALSE(view().isKeyboardShown());

    ASSERT_TRUE(field->attachWithIME());
    // A lone newline adds nothing but still ends input.
    type("\n");
    EXPECT_STREQ(field->getString(), "x");
    EXPECT_FALSE(attached());

    ASSERT_TRUE(field->attachWithIME());
    field->setString("");
    type("\xC3\xA9");  // é, two bytes
    type("a");
    // Counts characters, not bytes: é (2 bytes) plus a gives 2.
    EXPECT_EQ(field->getCharCount(), 2);
    backspace();
    EXPECT_STREQ(field->getString(), "\xC3\xA9");
    EXPECT_EQ(field->getCharCount(), 1);
    backspace();
    EXPECT_STREQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(shown(), "Name");
    backspace();  // nothing left to delete
    EXPECT_STREQ(field->getString(), "");

    type("\xE4\xBD\xA0\xF0\x9F\x98\x80");  // a CJK character and an emoji
    // 7 bytes (3 + 4) count as 2 characters, and one backspace removes all 4 bytes of the emoji.
    EXPECT_EQ(field->getCharCount(), 2);
    backspace();
    EXPECT_STREQ(field->getString(), "\xE4\xBD\xA0");
}

TEST_F(TextFieldTTFTest, DelegateMayRefuseEachStep)
{
    Veto veto;
    field->setDelegate(&veto);
    EXPECT_EQ(field->getDelegate(), &veto);

    veto.attach = true;
    EXPECT_FALSE(field->attachWithIME());
    EXPECT_FALSE(view().isKeyboardShown());
    veto.attach = false;
    ASSERT_TRUE(field->attachWithIME());

    veto.insert = true;
    type("ab\ncd");
    EXPECT_STREQ(field->getString(), "");
    EXPECT_TRUE(attached());  // refusing the text also skips the newline
    // The delegate is offered only the text before the newline, ab; cd is never offered.
    EXPECT_EQ(veto.inserts, std::vector<std::string>{"ab"});
    type("\n");
    EXPECT_TRUE(attached());
    // A lone newline is offered too, and refusing it keeps the field attached.
    EXPECT_EQ(veto.inserts.back(), "\n");

    veto.insert = false;
    type("k\xC3\xA9");
    veto.remove = true;
    backspace();
    EXPECT_STREQ(field->getString(), "k\xC3\xA9");
    // The delegate is offered the bytes backspace would remove, the whole é, and refusing keeps
    // them in place.
    EXPECT_EQ(veto.deletes, std::vector<std::string>{"\xC3\xA9"});

    veto.detach = true;
    type("\n");
    // With detach vetoed, a newline does not end input, and detachWithIME reports false.
    EXPECT_TRUE(attached());
    EXPECT_FALSE(field->detachWithIME());
    veto.detach = false;
}

TEST_F(TextFieldTTFTest, DrawsThePlaceholderInItsColour)
{
    field->setPosition(CCPoint(240, 160));
    scene->addChild(field);
    field->setColor(ccWHITE);

    const int placeholder = brightest();
    // The grey placeholder colour bounds the brightest channel of a white field: above 60 but no
    // more than 127.
    EXPECT_GT(placeholder, 60);
    EXPECT_LE(placeholder, 127);
    EXPECT_EQ(field->getColor(), ccWHITE);  // the own colour is back after drawing

    field->setString("Name");
    // Typed text is drawn in the field's own white.
    EXPECT_GT(brightest(), 200);

    Veto veto;
    veto.draw = true;
    field->setDelegate(&veto);
    // With vetoDraw returning true, every channel of the frame is 0.
    EXPECT_EQ(brightest(), 0);
    field->setDelegate(nullptr);
}
