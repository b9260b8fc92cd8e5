// A battle trace against its golden file under tests/data/battle/: the events (without their
// tick column) must equal the file's lines. With VQ_UPDATE_GOLDEN=1 in the environment the file
// is written from the events instead.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vqtest {

inline void expectGoldenTrace(const std::vector<std::string>& events, const std::string& name)
{
    const std::string golden = std::string(VQ_TEST_DATA_DIR) + "/battle/" + name;
    if (const char* update = std::getenv("VQ_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream out(golden, std::ios::trunc);
        for (const std::string& e : events)
            out << e << "\n";
        ASSERT_TRUE(out.good()) << golden;
        return;
    }
    std::ifstream in(golden);
    ASSERT_TRUE(in.good()) << golden << " is missing (VQ_UPDATE_GOLDEN=1 writes it)";
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    EXPECT_EQ(events, expected);
}

}  // namespace vqtest
