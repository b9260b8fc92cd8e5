// UI layout files (".ui") of arbitrary contents, as the server may send them: read and built
// into widgets on a hidden view, the result hung under the running base scene's UI node, and
// nodes of it (up to 256, spread over the tree) addressed by their node-ID paths and found again. The page hint's dot images
// are in the bundle so that hints are made too, and two layouts of set 0 for records to nest.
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
#include "SCInputStream.h"
#include "SCNode.h"
#include "SCPath.h"
#include "UICreater.h"
#include "UIEditorParser.h"
#include "UILayoutWriter.h"

namespace {

VIZeridu::SCBaseScene* startScene()
{
    static const vqfuzz::ScratchBundle bundle("ui_layout", {});
    if (!bundle.ready() || !vqfuzz::openHiddenView())
        return nullptr;
    static vqfuzz::FuzzApplication application;
    const std::string folder = core2d::CCFileUtils::getBundlePath();
    std::error_code ignored;
    std::filesystem::create_directories(folder + "/common/kernal", ignored);
    vqfuzz::writeShippedImage(folder + "/common/kernal", "page-current", 4, 4, 200);
    vqfuzz::writeShippedImage(folder + "/common/kernal", "page-other", 4, 4, 100);
    // Layouts of set 0 that records name as list items, cells, pages and scroll-box children:
    // a label (5) and a list holding it (3).
    vqfixture::UIRecord label;
    label.id = 1, label.type = 8, label.text = "nested";
    vqfixture::UIRecord list;
    list.id = 1, list.type = 9, list.width = 40, list.height = 40, list.itemIds = {5};
    for (const auto& [id, layout] : {std::make_pair(5, label), std::make_pair(3, list)}) {
        const std::string bytes = vqfixture::uiLayoutBytes({layout});
        bundle.write("common/ui/0/" + std::to_string(id) + ".ui", reinterpret_cast<const uint8_t*>(bytes.data()),
                     bytes.size());
    }
    core2d::CCDirector* director = core2d::CCDirector::sharedDirector();
    director->setOpenGLView(&core2d::CCEGLView::sharedOpenGLView());
    VIZeridu::SCBaseScene* scene = VIZeridu::SCBaseScene::scene();
    if (!scene)
        return nullptr;
    scene->retain();
    director->runWithScene(scene);
    director->mainLoop();  // the scene becomes the running one
    return scene;
}

constexpr size_t kMaxLookups = 256;

// Every node below node, itself included, through the widgets' own child lists.
void collect(core2d::CCNode* node, std::vector<core2d::CCNode*>& out)
{
    out.push_back(node);
    core2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        collect(static_cast<core2d::CCNode*>(children->objectAtIndex(i)), out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static VIZeridu::SCBaseScene* scene = startScene();
    if (!scene || VIZeridu::SCBaseScene::getRunningScene() != scene)
        return 0;

    core2d::CCPoolManager::getInstance()->push();
    VIZeridu::SCInputStream stream(data, uint32_t(size));
    UICreater creater;
    if (VIZeridu::SCNode* root = creater.createUI(stream, 0)) {
        VIZeridu::SCNode* ui = scene->getUINode();
        ui->addChild(root);
        std::vector<core2d::CCNode*> nodes;
        collect(root, nodes);
        // A lookup walks the siblings on its path: addressing every node of a layout of
        // thousands would make the check, not the load, quadratic. A spread of them is checked.
        UIEditorParser* parser = UIEditorParser::getSingleton();
        const size_t step = nodes.size() / kMaxLookups + 1;
        for (size_t i = 0; i < nodes.size(); i += step) {
            const VIZeridu::SCString path = parser->getIDList(nodes[i]);
            parser->getNodeByID(path.getData());
        }
        ui->removeChild(root, true);
    }
    core2d::CCPoolManager::getInstance()->pop();
    // Widgets that nothing took (earlier top-level records) wait in the scheduler for their
    // not-added check; one tick lets them go.
    core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
    return 0;
}
