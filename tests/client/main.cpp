// The test build of the client: the shipped client's run, plus what whole-process battle runs
// need to repeat themselves exactly:
//
//     --fixed-step         every frame moves the engine clock by exactly 1/60 s, however long
//                          it took to draw, and hands over the looks the armature loader read on
//                          the same frames however long it took to read them
//     --input FILE         touches fed to the GL view at given frames, at frames into the
//                          local player's own turns of a match, or at frames counted from a
//                          line the scripts print (see InputScript.h)
//     --battle-seed N      seeds the battle's decision and visual random streams
//     --battle-trace FILE  the battle trace's lines, each after the frame it happened in
//     --live-input FILE    touches and screenshots a test appends to the file while the run
//                          goes on, at frames into the local player's own turns (see
//                          LiveInput.h): a test aims from what the run has drawn
//     --labels FILE        every text the run's visible labels showed, once each
//
// The local player's own turns are those of a match and those of a stage battle against
// monsters (the tutorial's lessons are not turns a script plays); each one's start is printed.
//
// Its standard output is written line by line, so that a test can wait for a line of it.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleRandom.h"
#include "BattleTrace.h"
#include "CCDataReaderHelper.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScriptSupport.h"
#include "CCSanitizerHooks.h"
#include "CCTime.h"
#include "ClientOptions.h"
#include "ClientRun.h"
#include "BattleMge.h"
#include "CCScene.h"
#include "InputScript.h"
#include "LabelLog.h"
#include "LiveInput.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "tolua_fix.h"  // the Lua headers with C linkage

// The one engine application, made before main runs.
static AppDelegate s_sharedApplication;

namespace {

const char kProgram[] = "vq_test_client";

struct TestOptions {
    bool fixedStep = false;
    std::string input;
    bool seeded = false;
    uint32_t seed = 0;
    std::string trace;
    std::string liveInput;
    std::string labels;
    std::string shots;
};

const char* testUsage()
{
    return "test build: [--fixed-step] [--input FILE] [--battle-seed N] [--battle-trace FILE] [--live-input FILE]\n"
           "            [--labels FILE] [--shots DIR]\n"
           "  --shots DIR: every \"FRAME shot\" of the input is also written as DIR/shot-FRAME.png\n";
}

// Takes the test build's own options out of argv; the rest is left for the client's parser.
bool takeTestOptions(int argc, char** argv, TestOptions& options, std::vector<char*>& rest, std::string& error)
{
    rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fixed-step") {
            options.fixedStep = true;
            continue;
        }
        if (arg != "--input" && arg != "--battle-seed" && arg != "--battle-trace" && arg != "--live-input" &&
            arg != "--labels" && arg != "--shots") {
            rest.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc || !*argv[i + 1]) {
            error = arg + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--input") {
            options.input = value;
        } else if (arg == "--battle-trace") {
            options.trace = value;
        } else if (arg == "--live-input") {
            options.liveInput = value;
        } else if (arg == "--labels") {
            options.labels = value;
        } else if (arg == "--shots") {
            options.shots = value;
        } else {
            char* end = nullptr;
            errno = 0;
            const unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
            if (value[0] == '-' || errno != 0 || *end != '\0' || seed > UINT32_MAX) {
                error = "--battle-seed needs a whole number from 0 to 4294967295, not \"" + value + "\"";
                return false;
            }
            options.seeded = true;
            options.seed = static_cast<uint32_t>(seed);
        }
    }
    rest.push_back(nullptr);
    return true;
}

// The fixed-step clock: a start time plus the frames begun so far, each 1/60 s. Readings during
// the launch give the start; those while frame n is drawn give the start plus (n + 1) / 60.
constexpr int64_t kStartMicroseconds = 1000LL * 1000000;
// How long a live "wait" holds the run for the test's answer before it goes on without one.
constexpr int kLiveWaitMs = 120 * 1000;
uint32_t g_stepsBegun = 0;

int fixedStepClock(core2d::cc_timeval* tp)
{
    const int64_t us = kStartMicroseconds + std::llround(g_stepsBegun * (1000000.0 / 60));
    tp->tv_sec = us / 1000000;
    tp->tv_usec = us % 1000000;
    return 0;
}

uint32_t nextFrame()
{
    return core2d::CCDirector::sharedDirector()->getFrames();
}

// Writes each trace line after the number of the frame it happened in.
class TraceFile : public BattleTrace::Observer {
public:
    explicit TraceFile(std::FILE* file) : m_file(file) {}
    ~TraceFile() override { std::fclose(m_file); }
    void onLine(unsigned int, const std::string& line) override
    {
        std::fprintf(m_file, "%u %s\n", nextFrame(), line.c_str());
        // Whatever ends the process, the lines so far are in the file.
        std::fflush(m_file);
    }

private:
    std::FILE* m_file;
};

// The input's sections that wait for a printed line: the frame each began at, -1 while waiting.
const InputScript* g_input = nullptr;
// The frame of a shot whose picture is still to be written (with --shots), or -1.
int64_t g_pendingShot = -1;
std::vector<int64_t> g_sectionStart;

// A line the scripts printed: the sections waiting for it begin with the next frame.
void printed(const std::string& line)
{
    for (size_t i = 0; i < g_sectionStart.size(); ++i) {
        if (g_sectionStart[i] >= 0 || g_input->marked()[i].marker != line)
            continue;
        g_sectionStart[i] = static_cast<int64_t>(nextFrame()) + 1;
        std::printf("input: \"%s\" printed, its events count from frame %lld\n", line.c_str(),
                    static_cast<long long>(g_sectionStart[i]));
        std::fflush(stdout);
    }
}

// The scripts' print, as Lua's own writes it, and then heard: the line its arguments make
// (each through tostring, tab between them) is what the waiting sections compare.
int printAndHear(lua_State* L)
{
    const int n = lua_gettop(L);
    std::string line;
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= n; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        if (text) {
            if (i > 1)
                line += '\t';
            line.append(text, length);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, 0);
    printed(line);
    return 0;
}

// Puts printAndHear in the place of the scripts' print; false without a script engine.
bool hearPrints()
{
    core2d::CCScriptEngineProtocol* engine = core2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
    lua_State* L = engine ? engine->getLuaState() : nullptr;
    if (!L)
        return false;
    lua_getglobal(L, "print");
    lua_pushcclosure(L, &printAndHear, 1);
    lua_setglobal(L, "print");
    return true;
}

// The local player may aim now: its own turn of a match, or of a stage battle once its unit
// stands on the map, its shot is still to come and touches are taken.
bool ownTurnRuns()
{
    PVPBattle* pvp = PVPBattle::getSingleton();
    if (pvp->getIsPvpBattle())
        return pvp->myTurn;
    if (Novicebattle::getSingleton()->isActive || Profitbattle::getSingleton()->getIsProfitbattle())
        return false;
    BattleMge* battle = BattleMge::getSingleton();
    return battle->result == BattleMge::kResultRunning && battle->getcurPlayID() > 0 &&
           battle->curAttackId == battle->getcurPlayID() && !battle->shotFired && !battle->inputLocked &&
           battle->getcurPlay() != nullptr;
}

const char* kindName(InputEvent::Kind kind)
{
    return kind == InputEvent::Down ? "down" : kind == InputEvent::Move ? "move" : "up";
}

void feed(uint32_t frame, const InputEvent& e)
{
    if (e.kind == InputEvent::Shot) {
        std::printf("input: frame %u shot\n", frame);
        std::fflush(stdout);
        core2d::CCEGLView::sharedOpenGLView().captureNextFrame();
        g_pendingShot = frame;
        return;
    }
    // Written down so that a run's log shows what the game was given and when.
    std::printf("input: frame %u %s %g %g\n", frame, kindName(e.kind), e.x, e.y);
    std::fflush(stdout);
    const int64_t id = 1;
    core2d::CCEGLView& view = core2d::CCEGLView::sharedOpenGLView();
    switch (e.kind) {
    case InputEvent::Down:
        view.handleTouchesBegin(1, &id, &e.x, &e.y);
        break;
    case InputEvent::Move:
        view.handleTouchesMove(1, &id, &e.x, &e.y);
        break;
    case InputEvent::Up:
        view.handleTouchesEnd(1, &id, &e.x, &e.y);
        break;
    case InputEvent::Shot:
        break;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // A test that waits for a line of the output sees it when it is written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TestOptions test;
    std::vector<char*> rest;
    std::string error;
    ClientOptions options;
    if (!takeTestOptions(argc, argv, test, rest, error) ||
        !parseClientOptions(static_cast<int>(rest.size()) - 1, rest.data(), options, error)) {
        std::fprintf(stderr, "%s: %s\n%s%s", kProgram, error.c_str(), clientUsage(), testUsage());
        return 2;
    }
    InputScript input;
    if (!test.input.empty() && !input.load(test.input, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 2;
    }
    std::unique_ptr<TraceFile> trace;
    if (!test.trace.empty()) {
        std::FILE* file = std::fopen(test.trace.c_str(), "w");
        if (!file) {
            std::fprintf(stderr, "%s: cannot write the battle trace %s\n", kProgram, test.trace.c_str());
            return 2;
        }
        trace = std::make_unique<TraceFile>(file);
    }
    LiveInput live;
    if (!test.liveInput.empty() && !live.open(test.liveInput, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 2;
    }
    LabelLog labels;
    if (!test.labels.empty() && !labels.open(test.labels)) {
        std::fprintf(stderr, "%s: cannot write the labels' texts %s\n", kProgram, test.labels.c_str());
        return 2;
    }
    if (test.seeded)
        seedBattleRandom(test.seed);
    if (test.fixedStep) {
        core2d::CCTime::setClockSource(fixedStepClock);
        // A look read a frame later on a busy machine would start its animation, and its
        // collision boxes, a frame later: the same seed would play another battle.
        core2d::CCDataReaderHelper::setWaitsForLoader(true);
    }

    ClientRunHooks hooks;
    g_input = &input;
    g_sectionStart.assign(input.marked().size(), -1);
    hooks.afterLaunch = [&] {
        if (trace)
            BattleTrace::setObserver(trace.get());
        if (!input.marked().empty() && !hearPrints()) {
            std::fprintf(stderr, "%s: the input waits for printed lines, but no script engine runs\n", kProgram);
            return false;
        }
        return true;
    };
    int64_t lastFed = -1;
    // The local player's own turns of a match: counted from 1, each from the frame it began in.
    uint32_t ownTurns = 0, ownTurnFrame = 0;
    bool ownTurnWasRunning = false;
    // A live screenshot: the frame asked for and the file it goes to once drawn.
    int64_t liveShotFrame = -1;
    std::string liveShotPath;
    hooks.beforeEachTurn = [&] {
        const uint32_t frame = nextFrame();
        g_stepsBegun = frame + 1;
        // A turn that draws no frame (a window event came first) is followed by another for the
        // same frame: its input is fed once.
        if (static_cast<int64_t>(frame) == lastFed)
            return;
        lastFed = frame;
        // A later frame's turn: the shot's frame has been drawn and captured.
        if (g_pendingShot >= 0 && static_cast<int64_t>(frame) > g_pendingShot) {
            const std::string path = test.shots + "/shot-" + std::to_string(g_pendingShot) + ".png";
            if (!test.shots.empty() && writeScreenshot(core2d::CCEGLView::sharedOpenGLView(), path, kProgram))
                std::printf("input: wrote %s\n", path.c_str());
            g_pendingShot = -1;
        }
        for (const InputEvent& e : input.eventsAt(frame))
            feed(frame, e);
        for (size_t i = 0; i < g_sectionStart.size(); ++i)
            if (g_sectionStart[i] >= 0 && frame >= g_sectionStart[i])
                for (const InputEvent& e : input.markedEventsAt(i, frame - static_cast<uint32_t>(g_sectionStart[i])))
                    feed(frame, e);
        if (liveShotFrame >= 0 && static_cast<int64_t>(frame) > liveShotFrame) {
            if (writeScreenshot(core2d::CCEGLView::sharedOpenGLView(), liveShotPath, kProgram))
                std::printf("input: frame %lld written to %s\n", static_cast<long long>(liveShotFrame),
                            liveShotPath.c_str());
            liveShotFrame = -1;
        }
        if (!test.labels.empty())
            labels.scan(core2d::CCDirector::sharedDirector()->getRunningScene());
        const bool mine = ownTurnRuns();
        if (mine && !ownTurnWasRunning) {
            ++ownTurns;
            ownTurnFrame = frame;
            std::printf("input: own turn %u begins at frame %u\n", ownTurns, frame);
            std::fflush(stdout);
        }
        ownTurnWasRunning = mine;
        if (ownTurns > 0)
            for (const InputEvent& e : input.turnEventsAt(ownTurns, frame - ownTurnFrame))
                feed(frame, e);
        live.poll(ownTurns, frame - ownTurnFrame);
        for (const LiveInput::Event& e : live.due(ownTurns, frame - ownTurnFrame)) {
            if (e.wait) {
                // The test answers what it was shown before this frame is drawn.
                if (!live.awaitLine(ownTurns, frame - ownTurnFrame, kLiveWaitMs))
                    std::printf("input: frame %u: no live line came within %d s; the run goes on\n", frame,
                                kLiveWaitMs / 1000);
            } else if (e.touch.kind != InputEvent::Shot) {
                feed(frame, e.touch);
            } else if (liveShotFrame < 0) {
                core2d::CCEGLView::sharedOpenGLView().captureNextFrame();
                liveShotFrame = frame;
                liveShotPath = e.path;
            } else {
                std::printf("input: frame %u: a screenshot is still to be written; %s is not taken\n", frame,
                            e.path.c_str());
            }
        }
    };
    hooks.afterFrames = [&] {
        BattleTrace::setObserver(nullptr);
        if (test.fixedStep) {
            core2d::cc_timeval now;
            fixedStepClock(&now);
            std::printf("fixed step: %u frames drawn, the clock moved %lld us\n", nextFrame(),
                        static_cast<long long>((now.tv_sec * 1000000 + now.tv_usec) - kStartMicroseconds));
        }
    };
    const int status = runClient(options, kProgram, hooks);
    BattleTrace::setObserver(nullptr);
    return status;
}
