// The operator package's GTK test fixture. Each test executable starts its own virtual display
// (Xvfb, display number chosen by the server itself) on first use and keeps it until the
// process ends; the package's host runs on it at scale 1 with a 960 x 640 game window. The
// package and wall clocks are fake: they move only with pump(). Any GLib warning or critical
// during a test fails it.
//
//     class LoginBoxTest : public vqtest::OVUIFixture {};
//     TEST_F(LoginBoxTest, ShowsTheTitle) {
//         auto window = packageWindow();           // shown, key
//         window->rootView()->addSubview(panel);
//         pump(0.5);                               // 30 frames at 1/60 s
//         EXPECT_TRUE(findText(window->rootView(), "登录"));
//         tap(*findClass<ovui::Button>(window->rootView()));
//     }
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OVUIProbe.h"
#include "OVUIView.h"
#include "OVUIWindow.h"

namespace vqtest {

class OVUIFixture : public testing::Test {
public:
    // The display number of the process's Xvfb (":N"), started on first use; "" when it cannot be.
    static std::string display();
    static constexpr double kFrame = 1.0 / 60;
    static constexpr double kStartPackageTime = 1000;
    static constexpr double kStartWallTime = 1420000000;  // 2014-12-31 04:26:40 UTC

protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of 1/60 s: the clocks move, then the host pumps (so timers and animations run).
    void pump(double seconds);
    // Lets the toolkit finish pending layout and drawing without moving the clocks.
    void settle();
    // Frames pass (the clocks move with them) until the condition holds, for at most 30 s of
    // real time: for answers of stand-in servers, which come in real time. False when it never did.
    bool pumpUntil(const std::function<bool()>& condition);
    // A package window, shown and key; closed with the test.
    ovui::Window* packageWindow();

    // Depth first, back to front, starting with the root.
    static ovui::View* findText(ovui::View* root, const std::string& text);
    static ovui::View* findPlaceholder(ovui::View* root, const std::string& placeholder);
    static ovui::View* findTag(ovui::View* root, int tag);
    static ovui::View* findClassName(ovui::View* root, const std::string& className);
    template <typename T>
    static T* findClass(ovui::View* root)
    {
        if (!root)
            return nullptr;
        if (auto* hit = dynamic_cast<T*>(root))
            return hit;
        for (const auto& child : root->subviews())
            if (T* hit = findClass<T>(child.get()))
                return hit;
        return nullptr;
    }
    // The texts of the message boxes shown in the subtree.
    static std::vector<std::string> toasts(ovui::View* root);

    bool tap(ovui::View& view);
    void type(ovui::View& textField, const std::string& text);
    ovui::probe::Pixels draw(ovui::View& view);

    // Toolkit warnings seen so far in this test.
    const std::vector<std::string>& toolkitMessages() const;

private:
    std::vector<std::unique_ptr<ovui::Window>> m_windows;
};

}  // namespace vqtest
