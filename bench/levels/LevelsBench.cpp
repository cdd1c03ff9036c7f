// Costs of the level files: reading a pack, the main thread's part of a save (the snapshot and
// handing it to the writer) and the writer thread's part (the document text and the file).
#include "core/game/LevelPack.h"
#include "core/game/LevelParser.h"
#include "core/game/LevelSer.h"
#include "core/game/LevelWriter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Core::Data;
using namespace Core::Game;

namespace
{

// A pack of count levels shaped like real ones: 6 to 12 nodes on a grid, an arc per two nodes,
// translated titles, progress on every third level and a tutorial on the first few.
std::string PackText(int count)
{
    LevelPackSer ser;
    auto info = std::make_shared<LevelPackInfo>();
    info->SetTitle("Benchmark");
    info->SetVersion("1.0");
    info->SetAvailableLanguages({"default", "fr", "de"});
    ser.SetInfo(info);
    auto texts = std::make_shared<PackLocalization>();
    (*texts)["fr"] = {{"music", "musique"}, {"sfx", "effets"}, {"credit", "merci"}, {"version", "version"}};
    (*texts)["de"] = {{"music", "Musik"}, {"sfx", "Klang"}, {"credit", "Danke"}, {"version", "Version"}};
    ser.SetLocalization(texts);
    std::vector<LevelSer> levels;
    for (int n = 0; n < count; ++n)
    {
        LevelSer level;
        level.SetName("Level " + std::to_string(n));
        std::vector<IntArray> nodes;
        std::vector<PointDirSer> arcs;
        int size = 6 + n % 7;
        for (int i = 0; i < size; ++i)
        {
            nodes.push_back({(i % 4) * 2, (i / 4) * 3});
            if (i % 2 == 0)
                arcs.emplace_back(IntArray{(i % 4) * 2, (i / 4) * 3}, Direction::Right);
        }
        level.SetStartNode(nodes.front());
        level.SetFinalNode(nodes.back());
        level.SetNodes(std::move(nodes));
        level.SetArcs(std::move(arcs));
        if (n < 5)
            level.SetTutorial(std::vector<PointDirSer>{{{0, 0}, Direction::Right}, {{2, 0}, Direction::Up}});
        if (n % 3 == 0)
        {
            level.SetMoves(n);
            level.SetMovesBestScore(7);
            level.SetTimeElapsed(12.345 * n);
            level.SetWinCount(2);
        }
        auto title = std::make_shared<LevelLocalization>();
        title->emplace("fr", "Niveau " + std::to_string(n));
        title->emplace("de", "Stufe " + std::to_string(n));
        level.SetLocalization(title);
        levels.push_back(std::move(level));
    }
    ser.SetLevels(std::move(levels));
    return LevelParser::WriteLevelPack(ser);
}

void Parse(benchmark::State& state)
{
    std::string text = PackText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelParser::ParseLevelPack(text));
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// What a save costs the main thread when the writer is busy: the snapshot, and handing it over.
void Snapshot(benchmark::State& state)
{
    LevelPack pack = LevelParser::ParseLevelPack(PackText(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelPackSer::Create(pack));
}

void SaveRequest(benchmark::State& state)
{
    LevelPack pack = LevelParser::ParseLevelPack(PackText(static_cast<int>(state.range(0))));
    std::string folder = (std::filesystem::temp_directory_path() / "tarvex-levels-bench").string();
    std::filesystem::create_directories(folder);
    LevelWriter writer;
    for (auto _ : state)
        LevelParser::SerializeLevelPack(pack, folder + "/SavedLevels.yaml", writer);
    writer.Flush();
    std::filesystem::remove_all(folder);
}

// The writer thread's work for one save: the document text, then the file through the
// temporary file with its flushes to the disk.
void WriteText(benchmark::State& state)
{
    LevelPackSer snapshot =
        LevelPackSer::Create(LevelParser::ParseLevelPack(PackText(static_cast<int>(state.range(0)))));
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelParser::WriteLevelPack(snapshot));
}

void WriteFile(benchmark::State& state)
{
    LevelPackSer snapshot =
        LevelPackSer::Create(LevelParser::ParseLevelPack(PackText(static_cast<int>(state.range(0)))));
    std::string folder = (std::filesystem::temp_directory_path() / "tarvex-levels-bench").string();
    std::filesystem::create_directories(folder);
    for (auto _ : state)
        LevelParser::WriteFile(folder + "/SavedLevels.yaml", LevelParser::WriteLevelPack(snapshot));
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(Parse)->Arg(60)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Snapshot)->Arg(60)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveRequest)->Arg(60)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteText)->Arg(60)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFile)->Arg(60)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
