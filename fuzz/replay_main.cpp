// Replays a fuzz target's seed corpus as a plain test, so every corpus runs under the
// sanitizers in the normal test build. Usage: fuzz_replay_NAME CORPUS_DIR [PART PARTS] [gtest
// options]; one object serves every replay executable, so the folder comes from the command
// line. With PART and PARTS (0 <= PART < PARTS) the process replays only its share of a large
// corpus (every PARTS-th file of the sorted list, from the PART-th), so that the shares run side
// by side.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCSanitizerHooks.h"

namespace {
const char* g_corpus = "";
size_t g_part = 0;
size_t g_parts = 1;

bool readCount(const char* text, size_t& out)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (end == text || *end != '\0')
        return false;
    out = value;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(FuzzReplay, SeedCorpus)
{
    namespace fs = std::filesystem;
    const fs::path corpus = g_corpus;
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (entry.is_regular_file())
            paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    int files = 0;
    for (size_t i = g_part; i < paths.size(); i += g_parts) {
        std::ifstream in(paths[i], std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(paths[i].string());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++files;
    }
    EXPECT_GT(files, 0) << "empty seed corpus (or share " << g_part << " of " << g_parts << ")";
    // The empty input is always worth a pass (once per corpus).
    if (g_part == 0)
        LLVMFuzzerTestOneInput(nullptr, 0);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const bool parted = argc == 4 && readCount(argv[2], g_part) && readCount(argv[3], g_parts) && g_part < g_parts;
    if (argc != 2 && !parted) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [PART PARTS] [gtest options]\n", argv[0]);
        return 2;
    }
    g_corpus = argv[1];
    return RUN_ALL_TESTS();
}
