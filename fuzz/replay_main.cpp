// Replays a fuzz target's seed corpus as a plain test, so every corpus runs under the
// sanitizers in the normal test build.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "CCSanitizerHooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(FuzzReplay, SeedCorpus)
{
    namespace fs = std::filesystem;
    const fs::path corpus = VQ_FUZZ_CORPUS;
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
    return RUN_ALL_TESTS();
}
