#pragma once

#include "core/data/Point.h"
#include "core/data/PointDir.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Tools::Levels
{

struct GenerateOptions
{
    // Node positions run from (0, 0) to (width, height).
    std::int32_t width = 4;
    std::int32_t height = 4;
    // 0 picks a count from the size.
    std::int32_t nodes = 0;
    std::int32_t arcs = 0;
    // The fewest pushes the level must need.
    std::int32_t pushes = 4;
    std::int32_t count = 1;
    std::uint64_t seed = 1;
    // Layouts whose search grows past this many states are dropped.
    std::size_t maxStates = 20'000;
    // Changes tried per level before starting over from a new random layout.
    std::int32_t iterations = 4'000;
};

struct GeneratedLevel
{
    std::vector<Core::Data::Point> nodes;
    std::vector<Core::Data::PointDir> arcs;
    Core::Data::Point start;
    Core::Data::Point final;
    std::int32_t pushes = 0;
    std::size_t states = 0;
};

// Proposes random levels that need exactly options.pushes pushes: a random layout is changed a
// little at a time (a node moved, an arc added or taken away, another start), keeping each change
// that does not make the level easier, and the final node is the one that takes the most pushes
// to reach. Each level is handed to found as soon as it is made; found returns false to stop.
// Gives up after a bounded number of fresh layouts; returns the number of levels made.
std::int32_t Generate(const GenerateOptions& options,
                      const std::function<bool(const GeneratedLevel&)>& found);

} // namespace Tools::Levels
