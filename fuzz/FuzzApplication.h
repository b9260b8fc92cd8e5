// The director asks the application for its frame interval when a scene starts running, so
// fuzz targets that run scenes keep one of these alive for the whole process.
#pragma once

#include "CCApplication.h"

namespace vqfuzz {

class FuzzApplication : public core2d::CCApplication {
public:
    bool initInstance() override { return true; }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace vqfuzz
