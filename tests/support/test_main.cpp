// The main of every test executable: headless defaults for video and sound, then GoogleTest.
#include <cstdlib>

#include <gtest/gtest.h>

// Mesa, fontconfig and SDL keep process-lifetime allocations that LeakSanitizer would report
// at exit; our own leaks still fail the run.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:libGLESv1_CM\nleak:libgallium\nleak:swrast_dri\n"
           "leak:libLLVM\nleak:libfontconfig\nleak:libSDL2\nleak:libdbus\nleak:libX11\n"
           "leak:libglapi\nleak:libexpat\nleak:libopenal\n";
}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    return RUN_ALL_TESTS();
}
