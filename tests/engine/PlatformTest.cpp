// Language detection from the environment, the clock source, and the message box hook.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "CCApplication.h"
#include "CCMessageBox.h"
#include "CCTime.h"

using namespace core2d;

namespace {

// LANGUAGE is read first, and an empty value counts as unset, so LC_ALL and then LANG are tried.
// Of a colon list only the first entry counts, and only the letters before '_', '-', '.' or '@'
// decide; an unlisted language, "C" and an empty value all give English.
TEST(ApplicationTest, LanguageComesFromTheFirstSetLocaleVariable)
{
    const struct {
        const char* language;
        const char* lcAll;
        const char* lang;
        ccLanguageType expected;
    } cases[] = {
        {"", "", "zh_CN.UTF-8", kLanguageChinese},
        {"fr:en", "", "zh_CN.UTF-8", kLanguageFrench},
        {"", "de_AT@euro", "en_US", kLanguageGerman},
        {"", "", "ru", kLanguageRussian},
        {"", "", "it-IT", kLanguageItalian},
        {"", "", "es_ES.UTF-8", kLanguageSpanish},
        {"", "", "pt_BR.UTF-8", kLanguageEnglish},
        {"", "", "C", kLanguageEnglish},
        {"", "", "", kLanguageEnglish},
    };
    for (const auto& c : cases) {
        setenv("LANGUAGE", c.language, 1);
        setenv("LC_ALL", c.lcAll, 1);
        // Cleared so that only the three variables set here differ between cases.
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(CCApplication::getCurrentLanguage(), c.expected) << c.language << "|" << c.lcAll << "|" << c.lang;
    }
    // Unset afterwards so later tests do not inherit the last case's locale.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LANG");
}

std::string g_box;

TEST(MessageBoxTest, HookSeesMessageTitleAndButton)
{
    CCSetMessageBoxHook([](const char* msg, const char* title, const char* button) {
        g_box = std::string(title) + "|" + msg + "|" + button;
    });
    // Without a button argument the hook receives "OK".
    CCMessageBox("Get data from file(a.png) failed!", "Notification");
    EXPECT_EQ(g_box, "Notification|Get data from file(a.png) failed!|OK");
    CCMessageBox("m", "t", "确定");
    EXPECT_EQ(g_box, "t|m|确定");
    // Null arguments reach the hook as empty texts, giving "||"; the hook is cleared only after
    // this call, so the call is still seen.
    CCMessageBox(nullptr, nullptr, nullptr);
    CCSetMessageBoxHook(nullptr);
    EXPECT_EQ(g_box, "||");
}

TEST(TimeTest, SourceCanBeReplacedAndRestored)
{
    CCTime::setClockSource([](cc_timeval* tp) {
        tp->tv_sec = 5;
        tp->tv_usec = 250000;
        return 0;
    });
    cc_timeval a;
    EXPECT_EQ(CCTime::timeOfDay(&a, nullptr), 0);
    EXPECT_EQ(a.tv_sec, 5);
    cc_timeval b;
    b.tv_sec = 4;
    b.tv_usec = 750000;
    // a is 5.25 s and b is 4.75 s, so the difference is 0.5 s, with the microsecond parts counted.
    EXPECT_DOUBLE_EQ(CCTime::secondsBetween(&b, &a), 0.5);
    CCTime::setClockSource(nullptr);
    EXPECT_EQ(CCTime::timeOfDay(&a, nullptr), 0);
    EXPECT_GT(a.tv_sec, 1600000000);
}

}  // namespace
