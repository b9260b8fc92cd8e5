// UI scripts of arbitrary contents, as the server or a widget's stored content may carry
// them, run against a freshly built layout under the running base scene's UI node: the first
// byte chooses the form (even: the rest is the text form, run for exactly its length; odd: the
// rest is an engine stream after its size field, whose command is followed by the stream
// form). Then the widgets are used, so that contents the scripts stored run as well.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CCArray.h"
#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "FuzzScratchBundle.h"
#include "FuzzApplication.h"
#include "FuzzView.h"
#include "SCBaseScene.h"
#include "SCDataTransStream.h"
#include "SCEdit.h"
#include "SCInputStream.h"
#include "SCListBox.h"
#include "SCNode.h"
#include "SCRadioGroup.h"
#include "ScriptDataParser.h"
#include "ScriptEventListener.h"
#include "UICreater.h"
#include "UIEditorParser.h"
#include "UILayoutWriter.h"
#include "UIScriptEvents.h"

using vqfixture::UIRecord;

namespace {

const int kSet = 7;

// Counts what reaches the report; the values themselves are dropped.
class CountingReceiver : public UIScriptEventReceiver {
public:
    void beginEvent() override { ++calls; }
    void setTagList(const char*) override { ++calls; }
    void addIntData(int) override { ++calls; }
    void addStringData(const char*) override { ++calls; }
    void commitEvent() override { ++calls; }
    void requestScript(int, int) override { ++calls; }
    uint64_t calls = 0;
};

UIRecord record(int id, int type, int parentId)
{
    UIRecord r;
    r.id = id;
    r.type = uint8_t(type);
    r.parentId = parentId;
    r.width = 60;
    r.height = 30;
    return r;
}

// Window 1200 with one widget of each kind the scripts drive (tags = record types).
std::vector<UIRecord> fixtureLayout()
{
    std::vector<UIRecord> records{record(1200, 7, 0)};
    for (int type = 2; type <= 17; ++type) {
        if (type == 7 || type == 10)
            continue;
        UIRecord r = record(type, type, 1200);
        r.title = "OK", r.describe = "tick", r.text = "text", r.raiseFlag = 1, r.raiseOffset = 10;
        r.tableCount = 1, r.rows = 2, r.columns = 2, r.columnWidth = 20, r.rowHeight = 10, r.cellIds = {20};
        r.itemIds = {20}, r.pageCount = 2, r.pageIds = {20, 21}, r.childId = 21;
        r.radioRows = {1}, r.radioColumns = {2}, r.describes = {"a"}, r.image = "pic.png";
        records.push_back(r);
    }
    return records;
}

VIZeridu::SCBaseScene* startScene()
{
    static const vqfuzz::ScratchBundle bundle("ui_script", {});
    if (!bundle.ready() || !vqfuzz::openHiddenView())
        return nullptr;
    static vqfuzz::FuzzApplication application;
    const std::string folder = core2d::CCFileUtils::getBundlePath();
    std::error_code ignored;
    for (const char* sub : {"/common/kernal", "/common/img"})
        std::filesystem::create_directories(folder + sub, ignored);
    for (const char* stem : {"page-current", "page-other", "close-selected"})
        vqfuzz::writeShippedImage(folder + "/common/kernal", stem, 4, 4, 200);
    for (const char* stem : {"pic", "item_frame", "item_frame_select"})
        vqfuzz::writeShippedImage(folder + "/common/img", stem, 4, 4, 100);
    // Layouts of the set for the scripts to open and load as items, tables and pages.
    const std::string layouts = "common/ui/" + std::to_string(kSet) + "/";
    UIRecord label = record(1, 8, 0);
    label.text = "nested";
    const std::string labelBytes = vqfixture::uiLayoutBytes({label});
    const std::string nodeBytes = vqfixture::uiLayoutBytes({record(1, 4, 0)});
    bundle.write(layouts + "20.ui", reinterpret_cast<const uint8_t*>(labelBytes.data()), labelBytes.size());
    bundle.write(layouts + "21.ui", reinterpret_cast<const uint8_t*>(nodeBytes.data()), nodeBytes.size());
    core2d::CCDirector* director = core2d::CCDirector::sharedDirector();
    director->setOpenGLView(&core2d::CCEGLView::sharedOpenGLView());
    VIZeridu::SCBaseScene* scene = VIZeridu::SCBaseScene::scene();
    if (!scene)
        return nullptr;
    scene->retain();
    director->runWithScene(scene);
    director->mainLoop();
    static CountingReceiver receiver;
    setUIScriptEventReceiver(&receiver);
    return scene;
}

VIZeridu::SCNode* buildFixture()
{
    static const std::string bytes = vqfixture::uiLayoutBytes(fixtureLayout());
    VIZeridu::SCInputStream stream(bytes.data(), uint32_t(bytes.size()));
    UICreater creater;
    return creater.createUI(stream, kSet);
}

// Every widget of the layout is clicked, selected or typed into once.
void useWidgets(VIZeridu::SCNode* root)
{
    std::vector<core2d::CCNode*> nodes{root};
    for (size_t i = 0; i < nodes.size() && i < 4096; ++i) {
        core2d::CCArray* children = nodes[i]->getChildren();
        for (unsigned k = 0; children && k < children->count(); ++k)
            nodes.push_back(static_cast<core2d::CCNode*>(children->objectAtIndex(k)));
    }
    // Retained: the scripts the widgets run may remove them.
    for (core2d::CCNode* node : nodes)
        node->retain();
    ScriptEventListener* listener = ScriptEventListener::getSingleton();
    for (core2d::CCNode* node : nodes) {
        listener->onButtonClicked(node);
        if (auto* edit = dynamic_cast<VIZeridu::SCEdit*>(node)) {
            listener->onEditBeginInput(edit);
            listener->onEditEndInput(edit);
        }
        if (auto* list = dynamic_cast<VIZeridu::SCListBox*>(node))
            list->setSelectItem(0);
        if (auto* group = dynamic_cast<VIZeridu::SCRadioGroup*>(node))
            listener->onRadioGroupItemSelected(group, 0);
    }
    for (core2d::CCNode* node : nodes)
        node->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static VIZeridu::SCBaseScene* scene = startScene();
    if (!scene || VIZeridu::SCBaseScene::getRunningScene() != scene || size > 65534)
        return 0;

    core2d::CCPoolManager::getInstance()->push();
    VIZeridu::SCNode* ui = scene->getUINode();
    VIZeridu::SCNode* root = buildFixture();
    if (root) {
        ui->addChild(root);
        ScriptDataParser* parser = ScriptDataParser::getSingleton();
        if (size > 0 && data[0] % 2 == 0) {
            parser->parseData(reinterpret_cast<const char*>(data + 1), unsigned(size - 1));
        } else if (size > 0) {
            VIZeridu::SCDataTransStream stream;
            stream.write(data + 1, static_cast<unsigned short>(size - 1));
            stream.readCommand();
            parser->parseData(&stream);
        }
        useWidgets(root);
    }
    ui->removeAllChildrenWithCleanup(true);
    scene->stopAllActions();
    scene->setPosition(core2d::CCPoint(0, 0));
    core2d::CCPoolManager::getInstance()->pop();
    core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
    return 0;
}
