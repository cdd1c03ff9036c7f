#include "LevelPackFuzz.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

// Every input the fuzzer once broke on, and the seed packs, go through the fuzzer's checks
// (which abort on a breach) without fault.
TEST(FuzzRegression, KeptInputsPassTheFuzzChecks)
{
    int inputs = 0;
    for (const char* folder : {TARVEX_FUZZ_REGRESSIONS, TARVEX_FUZZ_CORPUS})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            SCOPED_TRACE(entry.path().string());
            FuzzLevelPack(ReadText(entry.path().string()));
            ++inputs;
        }
    EXPECT_GT(inputs, 3);
}
