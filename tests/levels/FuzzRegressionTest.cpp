#include "LevelPackFuzz.h"
#include "TempFolder.h"
#include "YamlTreeFuzz.h"

#include <filesystem>
#include <gtest/gtest.h>

// Every input the fuzzers once broke on, and the seed packs, go through both fuzzers' checks
// (which abort on a breach) without fault.
TEST(FuzzRegression, KeptInputsPassTheFuzzChecks)
{
    int inputs = 0;
    for (const char* folder : {TARVEX_FUZZ_REGRESSIONS, TARVEX_FUZZ_CORPUS})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            SCOPED_TRACE(entry.path().string());
            std::string text = ReadText(entry.path().string());
            FuzzLevelPack(text);
            FuzzYamlTree(text);
            ++inputs;
        }
    EXPECT_GT(inputs, 3);
}
