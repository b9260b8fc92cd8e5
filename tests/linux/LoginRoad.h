// What a whole-client run on the login road needs in its data folder: the stand-in operator's
// account as an earlier login saved it, and the game's saved account and server of a returning
// player (whose run goes straight to the login; a new player's sees the opening story first).
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "CCFileUtils.h"
#include "FakeOperatorServer.h"
#include "OVStoreFile.h"
#include "OVUtil.h"

namespace vqtest {

inline void seedSavedAccount(const std::string& dataFolder)
{
    const std::string documents = core2d::CCFileUtils::getDocumentsPath();
    core2d::CCFileUtils::setDocumentsPath(dataFolder);
    OVStoreFile::reloadAll();
    OVUtil::saveMidUserName(fakeoperator::kKnownAccountMid, fakeoperator::kKnownAccountName);
    OVUtil::saveMidPassword(fakeoperator::kKnownAccountMid, fakeoperator::kKnownAccountEmi);
    core2d::CCFileUtils::setDocumentsPath(documents);
    OVStoreFile::reloadAll();
}

inline void seedReturningPlayer(const std::string& dataFolder)
{
    const std::string seed = std::string("'") + VQ_SAMPLE_BUNDLE_TOOL + "' --returning-player '" + dataFolder + "'";
    ASSERT_EQ(std::system(seed.c_str()), 0) << seed;
}

}  // namespace vqtest
