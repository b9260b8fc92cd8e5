/*
 * Checks two singletons: SCCodeConvert returns one instance whose conversions in both directions
 * give empty text for each input tried, and SCDetectLog's push, pop and scoped trace object write
 * nothing to stdout or stderr.
 */
#include <gtest/gtest.h>

#include "SCCodeConvert.h"
#include "SCDetectLog.h"

using namespace VIZeridu;

TEST(SCCodeConvert, BothDirectionsGiveEmptyTextsFromOneInstance)
{
    SCCodeConvert* c = SCCodeConvert::getSingleton();
    EXPECT_EQ(c, SCCodeConvert::getSingleton());
    EXPECT_TRUE(c->convt_utf8_to_gb2312("\xE4\xB8\xAD").isEmpty());
    EXPECT_TRUE(c->convt_gb2312_to_utf8("").isEmpty());
    EXPECT_TRUE(c->convt_gb2312_to_utf8("abc").isEmpty());
}

TEST(SCDetectLog, AcceptsAndDiscardsEverything)
{
    SCDetectLog* log = SCDetectLog::getSingleton();
    EXPECT_EQ(log, SCDetectLog::getSingleton());
    // Both streams are captured before the calls, so any output would show up in the comparisons
    // below.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    log->pushLog("line");
    log->popLog();
    { SCDetectLogObject trace(__FILE__, __func__, __LINE__); }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
