// Replays a fuzz target's seed corpus as a plain test, so every corpus runs under the
// sanitizers in the normal test build. Usage: fuzz_replay_NAME CORPUS_DIR [gtest options]; one
// object serves every replay executable, so the folder comes from the command line.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "CCSanitizerHooks.h"

namespace {
const char* g_corpus = "";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(FuzzReplay, SeedCorpus)
{
    namespace fs = std::filesystem;
    const fs::path corpus = g_corpus;
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++files;
    }
    EXPECT_GT(files, 0) << "empty seed corpus";
    // The empty input is always worth a pass.
    LLVMFuzzerTestOneInput(nullptr, 0);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [gtest options]\n", argv[0]);
        return 2;
    }
    g_corpus = argv[1];
    return RUN_ALL_TESTS();
}
