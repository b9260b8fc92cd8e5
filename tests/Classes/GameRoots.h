// Temporary bundle and writable folders for tests of game code that resolves resource names:
// the engine's folders point into them and the resource lookup is rebuilt for each test.
#pragma once

#include <string>

#include "CCFileUtils.h"
#include "SCPath.h"
#include "TestDir.h"

namespace vqtest {

class GameRoots {
public:
    GameRoots()
    {
        core2d::CCFileUtils::setBundlePath(bundle.path());
        core2d::CCFileUtils::setDocumentsPath(data.path());
        VIZeridu::SCPath::purgeSingleton();
        VIZeridu::SCPath::getSingleton();
    }
    ~GameRoots() { VIZeridu::SCPath::purgeSingleton(); }
    GameRoots(const GameRoots&) = delete;
    GameRoots& operator=(const GameRoots&) = delete;

    // A file in the bundle or in the writable root ("MyGameRes"), by name relative to it.
    std::string inBundle(const std::string& name, const std::string& bytes) const { return bundle.write(name, bytes); }
    std::string inWritable(const std::string& name, const std::string& bytes) const
    {
        return data.write("MyGameRes/" + name, bytes);
    }
    std::string writable(const std::string& name) const { return data.file("MyGameRes/" + name); }

    TestDir bundle, data;
};

}  // namespace vqtest
