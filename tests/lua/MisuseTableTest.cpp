// Scripts that misuse the engine bindings, run by the real engine: the rows of the files in
// tests/data/lua/misuse (see MisuseRows.h).
#include "BindingFixture.h"
#include "MisuseRows.h"

class MisuseTableTest : public vqtest::BindingFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(MisuseTableTest, EveryRowFailsAsExpected)
{
    vqtest::checkMisuseRows(
        L, GetParam(), [this](const std::string& chunk) { return run(chunk); }, [this] { endFrame(); });
}

INSTANTIATE_TEST_SUITE_P(Files, MisuseTableTest, ::testing::ValuesIn(vqtest::misuseFiles("misuse")),
                         vqtest::misuseFileName);
