#include "AppController.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdio>
#include <string>

#include "CCApplication.h"
#include "CCCommon.h"
#include "CCEGLView.h"
#include "CCMessageBox.h"
#include "CoreiOSGotyeSDK.h"
#include "DeviceFunctions.h"
#include "GameHost.h"
#include "GotyeAPI.h"
#include "MainScreen.h"
#include "Novicebattle.h"
#include "AlixPay.h"
#include "OVPlatform.h"
#include "OVServerConfig.h"
#include "OVUIDevice.h"
#include "OVUIHost.h"
#include "OVUIWindow.h"
#include "OVUtil.h"
#include "RootViewController.h"
#include "iOSPlatformSDK.h"

using namespace core2d;

namespace {

// What the operator assigned to this game; the package treats them as opaque texts.
const char kOperatorAppId[] = "100081";
const char kOperatorAppKey[] = "Vq7kD2pM";
const char kOperatorMerchantId[] = "20035";
const char kOperatorServerId[] = "1";
// Every orientation for the package's own screens; its floating button at the bottom right.
constexpr unsigned int kOperatorOrientations = UIInterfaceOrientationMaskAll;
constexpr int kAssistiveBottomRight = 6;
// The address by which the payment clients return to the game.
const char kAppScheme[] = "velquorvusk";
const char kPushCertificate[] = "aps_production";
// The build the operator's update check compares, and the identifier it knows the game by.
const char kBuildVersion[] = "1";
const char kBundleIdentifier[] = "com.velquorvusk.client";

// "<0a1b2c3d 4e5f...>": the bytes in hex, in groups of four.
std::string describeToken(const std::vector<uint8_t>& token)
{
    std::string text = "<";
    for (size_t i = 0; i < token.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            text += ' ';
        char hex[3];
        std::snprintf(hex, sizeof(hex), "%02x", token[i]);
        text += hex;
    }
    return text + ">";
}

// The game's X11 window, which the package's windows stay above; 0 on other video drivers.
uint64_t gameX11Window(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return static_cast<uint64_t>(info.info.x11.window);
}

// A plain frame in the colour of the first scene's cover, shown as soon as the window exists:
// the operator package's toolkit, the scripts and the first scene take a while longer to start,
// and until then the window would show nothing at all. The clear colour is put back.
void showLoadingFrame(CCEGLView& view)
{
    GLfloat previous[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(previous[0], previous[1], previous[2], previous[3]);
    view.swapBuffers();
}

// The package's toolkit shares the main thread: it is pumped after the game's events each
// frame, and hears the game's memory warnings.
void installOperatorHost(const ClientOptions& options)
{
    ovui::HostConfig host;
    host.gameWindow = gameX11Window(CCEGLView::sharedOpenGLView().window());
    host.widthInPixels = options.width;
    host.heightInPixels = options.height;
    host.scale = options.contentScale >= 2 ? 2 : 1;
    ovui::Host::install(host);
    // The package's windows are the game's own: focus in one of them keeps the game running.
    CCEGLView::sharedOpenGLView().setCompanionFocusQuery([] { return ovui::Host::holdsFocus(); });
    CCApplication::setFrameHook([] { ovui::Host::pump(); });
    CCApplication::setMemoryWarningHook([] { ovui::Application::didReceiveMemoryWarning(); });
    // The payment clients come back through the application's own scheme.
    AlixPay::installReturnRoute(kAppScheme);
    AppController::window()->makeKeyAndVisible();
}

// The operator's servers are deployment values; the options point them at a stand-in.
void configureOperatorServers(const ClientOptions& options)
{
    OVServerConfig& servers = OVServerConfig::shared();
    if (!options.operatorBase.empty()) {
        servers.apiBase = options.operatorBase;
        servers.payBase = options.operatorBase;
        servers.collectorBase = options.operatorBase;
        servers.webAccountBase = options.operatorBase;
    }
    if (!options.operatorTlsBase.empty())
        servers.apiTlsBase = options.operatorTlsBase;
    if (!options.operatorCa.empty())
        servers.caFile = options.operatorCa;
    OVUtil::setCurrentVersion(kBuildVersion);
    OVUtil::setBundleIdentifier(kBundleIdentifier);
}

void configureOperatorPackage()
{
    OVPlatform* platform = OVPlatform::defaultOVPlatform();
    platform->setAppId(kOperatorAppId);
    platform->setAppKey(kOperatorAppKey);
    platform->setMerchantId(kOperatorMerchantId);
    platform->setServerId(kOperatorServerId);
    platform->submitInit();
    platform->setOVScreenOrientation(kOperatorOrientations);
    platform->setAssistivePosition(kAssistiveBottomRight);
    platform->setOVAssistiveTouchHidden(false);
    platform->setAppScheme(kAppScheme);
}

}  // namespace

bool AppController::applicationDidFinishLaunchingWithOptions(const ClientOptions& options)
{
    MainScreen::setCurrentMode(options.width, options.height, static_cast<float>(options.contentScale));

    CCEGLViewConfig config;
    config.widthInPixels = options.width;
    config.heightInPixels = options.height;
    config.screenScale = static_cast<float>(options.contentScale);
    config.headless = options.headless;
    CCEGLView& view = CCEGLView::sharedOpenGLView();
    if (!view.create(config))
        return false;
    showLoadingFrame(view);

    installOperatorHost(options);
    configureOperatorServers(options);

    // The game's sender resolves the host when it is first made, during the launch.
    GameHost::setHost(options.gameHost);
    if (options.gamePort)
        GameHost::current().tcpPort = static_cast<uint16_t>(options.gamePort);
    if (options.httpPort)
        GameHost::current().httpPort = static_cast<uint16_t>(options.httpPort);

    RootViewController* root = RootViewController::sharedRootViewCtrl();
    root->setWantsFullScreenLayout(true);
    root->setView(&view);
    // The first scene initialises the operator bridge while the application launches.
    Platform::PlatformSDK::setBridge(Platform::iOSPlatformSDK::shared());
    gotye::CoreGotyeSDK::setBridge(gotye::CoreiOSGotyeSDK::bridge());
    Novicebattle::setVideoPlayer(ios_playVideo);

    if (!CCApplication::sharedApplication().launch())
        return false;
    configureOperatorPackage();
    return true;
}

ovui::Window* AppController::window()
{
    return ovui::Window::gameWindow();
}

RootViewController* AppController::sharedViewController()
{
    return RootViewController::sharedRootViewCtrl();
}

void AppController::didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& deviceToken)
{
    CCLog("注册设备成功: %s", describeToken(deviceToken).c_str());
    GotyeAPI::getInstance()->registerRemoteNotificationWithDeviceToken(deviceToken, kPushCertificate);
}

void AppController::didFailToRegisterForRemoteNotificationsWithError(const char* error)
{
    const char* text = error ? error : "";
    CCLog("注册设备失败: %s", text);
    CCMessageBox(text, "注册推送失败", "确定");
}

void AppController::didReceiveRemoteNotification(const char* payload)
{
    CCLog("notification: %s", payload ? payload : "");
}
