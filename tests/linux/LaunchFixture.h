// The client launched in the test's process: a fresh engine application, the launch through the
// application controller on a hidden window of the options' size, a recording sound engine and
// a temporary bundle and data folder (no background track remembered). After each test the director is ended and purged (which
// closes the window) and the process-wide state the launch touched is put back.
#pragma once

#include <gtest/gtest.h>

#include "AppController.h"
#include "ClientOptions.h"
#include "TestDir.h"

class AppDelegate;

namespace vqtest {

class LaunchFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Launches on a window of width x height pixels on a screen of that scale.
    bool launch(int width = 960, int height = 640, int contentScale = 2);
    // Ends the launched run the way the loop does, so that another launch can follow.
    void shutDown();
    // One frame of the director.
    void frame();

    AppController controller;
    TestDir dir;

private:
    AppDelegate* m_app = nullptr;
    bool m_bLaunched = false;
};

}  // namespace vqtest
