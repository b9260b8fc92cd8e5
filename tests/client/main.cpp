// The test build of the client: the shipped client's run, plus what whole-process battle runs
// need to repeat themselves exactly:
//
//     --fixed-step         every frame moves the engine clock by exactly 1/60 s, however long
//                          it took to draw
//     --input FILE         touches fed to the GL view at given frames, or at frames into the
//                          local player's own turns of a match (see InputScript.h)
//     --battle-seed N      seeds the battle's decision and visual random streams
//     --battle-trace FILE  the battle trace's lines, each after the frame it happened in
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
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCSanitizerHooks.h"
#include "CCTime.h"
#include "ClientOptions.h"
#include "ClientRun.h"
#include "InputScript.h"
#include "PVPBattle.h"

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
};

const char* testUsage()
{
    return "test build: [--fixed-step] [--input FILE] [--battle-seed N] [--battle-trace FILE]\n";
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
        if (arg != "--input" && arg != "--battle-seed" && arg != "--battle-trace") {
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

const char* kindName(InputEvent::Kind kind)
{
    return kind == InputEvent::Down ? "down" : kind == InputEvent::Move ? "move" : "up";
}

void feed(uint32_t frame, const InputEvent& e)
{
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
    }
}

}  // namespace

int main(int argc, char** argv)
{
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
    if (test.seeded)
        seedBattleRandom(test.seed);
    if (test.fixedStep)
        core2d::CCTime::setClockSource(fixedStepClock);

    ClientRunHooks hooks;
    hooks.afterLaunch = [&] {
        if (trace)
            BattleTrace::setObserver(trace.get());
        return true;
    };
    int64_t lastFed = -1;
    // The local player's own turns of a match: counted from 1, each from the frame it began in.
    uint32_t ownTurns = 0, ownTurnFrame = 0;
    bool ownTurnRuns = false;
    hooks.beforeEachTurn = [&] {
        const uint32_t frame = nextFrame();
        g_stepsBegun = frame + 1;
        // A turn that draws no frame (a window event came first) is followed by another for the
        // same frame: its input is fed once.
        if (static_cast<int64_t>(frame) == lastFed)
            return;
        lastFed = frame;
        for (const InputEvent& e : input.eventsAt(frame))
            feed(frame, e);
        const bool mine = PVPBattle::getSingleton()->myTurn;
        if (mine && !ownTurnRuns) {
            ++ownTurns;
            ownTurnFrame = frame;
            std::printf("input: own turn %u begins at frame %u\n", ownTurns, frame);
            std::fflush(stdout);
        }
        ownTurnRuns = mine;
        if (ownTurns > 0)
            for (const InputEvent& e : input.turnEventsAt(ownTurns, frame - ownTurnFrame))
                feed(frame, e);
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
