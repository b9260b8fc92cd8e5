// The test build of the client run as a process: scripted touches fed at their frames (and
// again every period), the fixed clock step, the battle trace file, and malformed scripts and
// options refused before anything starts.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClientProcess.h"
#include "TestDir.h"

namespace {

int runTestClient(const std::vector<std::string>& args, const std::string& out = std::string())
{
    return vqtest::runProgram(VQ_TEST_CLIENT_EXE, args, out);
}

TEST(TestClientRun, ScriptedTouchesRecurAndTheClockMovesOneSixtiethPerFrame)
{
    vqtest::TestDir dir;
    dir.write("input", "# drag right, then lift\n"
                                 "0 down 100 80\n"
                                 "2 move 130.5 80\n"
                                 "4 up 130.5 80\n"
                                 "\n"
                                 "repeat 10\n");
    const std::string trace = dir.file("trace");
    ASSERT_EQ(runTestClient({"--headless", "--frames", "25", "--data", dir.file("data"), "--bundle", dir.path(),
                             "--fixed-step", "--input", dir.file("input"), "--battle-seed", "7", "--battle-trace",
                             trace},
                            dir.file("out")),
              0)
        << vqtest::readFile(dir.file("out"));
    const std::string out = vqtest::readFile(dir.file("out"));
    std::string fed;
    for (size_t at = out.find("input: "); at != std::string::npos; at = out.find("input: ", at + 1))
        fed += out.substr(at, out.find('\n', at) - at + 1);
    EXPECT_EQ(fed, "input: frame 0 down 100 80\n"
                   "input: frame 2 move 130.5 80\n"
                   "input: frame 4 up 130.5 80\n"
                   "input: frame 10 down 100 80\n"
                   "input: frame 12 move 130.5 80\n"
                   "input: frame 14 up 130.5 80\n"
                   "input: frame 20 down 100 80\n"
                   "input: frame 22 move 130.5 80\n"
                   "input: frame 24 up 130.5 80\n");
    // 25 frames at 1/60 s, rounded to the clock's microseconds: however slowly they were drawn.
    EXPECT_NE(out.find("fixed step: 25 frames drawn, the clock moved 416667 us\n"), std::string::npos) << out;
    // No battle ran: the trace file is there and empty.
    FILE* f = std::fopen(trace.c_str(), "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), EOF);
    std::fclose(f);
}

TEST(TestClientRun, MalformedScriptsAndOptionsAreRefused)
{
    vqtest::TestDir dir;
    const std::string bad[] = {
        "5 tap 1 2\n",                    // unknown event
        "x down 1 2\n",                   // frame not a number
        "-1 down 1 2\n",                  // negative frame
        "2147483648 down 1 2\n",          // frame past the int range
        "1 down 1\n",                     // a coordinate missing
        "1 down nan 2\n",                 // not finite
        "1 down 1 2 3\n",                 // too many words
        "5 down 1 1\nrepeat 5\n",         // an event that could never recur
        "repeat 0\n",                     // no period
        "repeat 3\n1 down 1 1\n",         // nothing after repeat
        "after\n1 down 1 1\n",            // a section without its printed line
        "after " + std::string(257, 'x') + "\n",  // a printed line past 256 bytes
        "after go\n9 down 1 1\nrepeat 5\n",  // a section's repeat is checked like the first's
        "after go\nrepeat 3\n1 down 1 1\n",  // and nothing but a new section follows it
        "x shot\n",                      // a shot's frame not a number
        "1 shot 2\n",                    // a shot takes no point
        "after go\nturn 1 5 down 1 1\n",  // own turns count from the run, not a printed line
        "turn 0 1 down 1 1\n",            // own turns count from 1
        "turn x+ 1 down 1 1\n",           // not a turn
        "turn 1 down 1 1\n",              // the frame into the turn missing
    };
    for (const std::string& script : bad) {
        dir.write("input", script);
        EXPECT_EQ(runTestClient({"--headless", "--frames", "1", "--input", dir.file("input")}), 2) << script;
    }
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--input", dir.file("missing")},
             {"--battle-seed", "-1"},
             {"--battle-seed", "4294967296"},
             {"--battle-seed", "7x"},
             {"--battle-trace"},
             {"--battle-trace", dir.file("no/such/folder/trace")},
             {"--fixed-step", "--frames", "0"},  // the client's own options are still checked
         }) {
        EXPECT_EQ(runTestClient(args), 2) << args[0];
    }
}

}  // namespace
