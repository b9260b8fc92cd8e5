// The server's UI commands with arbitrary bodies: the input's bytes follow the command word of
// a UI-script command (1608) and then of a UI-file command (1407), each handed to its receiver
// through the engine message centre on a running base scene. Layout sets 5 (a window) and 6 (a
// label) are in the bundle so that opening, pushing and adding are reached; archives are saved
// into a scratch writable folder that is emptied after every input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCMessageBox.h"
#include "CCScheduler.h"
#include "FileTransport.h"
#include "FuzzScratchBundle.h"
#include "FuzzApplication.h"
#include "FuzzView.h"
#include "SCActivityIndicator.h"
#include "SCBaseScene.h"
#include "SCDataTransStream.h"
#include "SCMessageCenter.h"
#include "SCNavigationController.h"
#include "SCNode.h"
#include "SCPath.h"
#include "ScriptRequest.h"
#include "UILayoutWriter.h"

namespace {

// A one-record layout: a top widget of that type and tag, 200 x 100 points.
std::string oneRecordLayout(uint8_t type, int32_t tag)
{
    vqfixture::UIRecord r;
    r.id = tag;
    r.type = type;
    r.width = 200;
    r.height = 100;
    return vqfixture::uiLayoutBytes({r});
}

VIZeridu::SCBaseScene* startScene()
{
    static const vqfuzz::ScratchBundle bundle("ui_file_command", {});
    if (!bundle.ready() || !vqfuzz::openHiddenView())
        return nullptr;
    static vqfuzz::FuzzApplication application;
    const std::string folder = core2d::CCFileUtils::getBundlePath();
    std::error_code ignored;
    std::filesystem::create_directories(folder + "/common/kernal", ignored);
    vqfuzz::writeShippedImage(folder + "/common/kernal", "close-selected", 4, 4, 200);
    const std::string window = oneRecordLayout(7, 5), label = oneRecordLayout(8, 6);
    if (!bundle.write("common/ui/5/5.ui", reinterpret_cast<const uint8_t*>(window.data()), window.size()) ||
        !bundle.write("common/ui/6/6.ui", reinterpret_cast<const uint8_t*>(label.data()), label.size()))
        return nullptr;
    core2d::CCSetMessageBoxHook([](const char*, const char*, const char*) {});
    core2d::CCDirector* director = core2d::CCDirector::sharedDirector();
    director->setOpenGLView(&core2d::CCEGLView::sharedOpenGLView());
    VIZeridu::SCBaseScene* scene = VIZeridu::SCBaseScene::scene();
    if (!scene)
        return nullptr;
    scene->retain();
    director->runWithScene(scene);
    director->mainLoop();  // the scene becomes the running one
    VIZeridu::SCPath::purgeSingleton();
    ScriptRequest::getSingleton();
    FileTransport::getSingleton();
    return scene;
}

void deliver(unsigned short command, const uint8_t* data, size_t size)
{
    auto* stream = VIZeridu::SCDataTransStream::streamWithCommand(command);
    // Longer bodies do not fit a stream; the rest is dropped as a connection would never
    // have carried it.
    const size_t room = VIZeridu::SCDataTransStream::kMaxSize - stream->getSize();
    if (data && !stream->write(data, uint16_t(size < room ? size : room)))
        return;
    VIZeridu::SCMessageCenter::getSingleton()->processMessage(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static VIZeridu::SCBaseScene* scene = startScene();
    if (!scene || VIZeridu::SCBaseScene::getRunningScene() != scene)
        return 0;

    core2d::CCPoolManager::getInstance()->push();
    ScriptRequest::getSingleton()->requestScript(0, 0);
    deliver(ScriptRequest::kCommand, data, size);
    deliver(FileTransport::kCommand, data, size);
    core2d::CCPoolManager::getInstance()->pop();

    // Back to an empty screen and an empty archive folder for the next input.
    scene->getNavigationController()->removeAllWindowControllers(false);
    scene->getUINode()->removeAllChildrenWithCleanup(true);
    VIZeridu::SCActivityIndicator::getSingleton()->close();
    const std::string archives = std::string(VIZeridu::SCPath::getSingleton()->getDocumentPath().getData()) + "ui";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(archives, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60);
    return 0;
}
