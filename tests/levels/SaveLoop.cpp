// Saves the state of level 0 over and over, recorded from its puzzle as the game records it, with
// the time spent counting up from 1 second, until it is killed (or after 30 seconds), through a
// level store on the data folder given as the argument.
// Prints "saving" once the first save is requested.
#include "core/game/Level.h"
#include "core/game/LevelStore.h"
#include "core/game/Levels.h"
#include "core/game/Puzzle.h"
#include "core/game/RecordLevel.h"

#include <chrono>
#include <cstdio>

using namespace Core::Game;

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    Levels::Install(argv[1]);
    auto board = Levels::BuildLevel(0, false);
    if (!board)
    {
        std::fprintf(stderr, "level 0 cannot be built\n");
        return 1;
    }
    const Puzzle puzzle(std::move(board));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (std::int64_t seconds = 1; std::chrono::steady_clock::now() < end; ++seconds)
    {
        Levels::SaveLevel(RecordLevel(puzzle, 0, static_cast<double>(seconds)), false);
        if (seconds == 1)
        {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
    Levels::Uninstall();
    return 0;
}
