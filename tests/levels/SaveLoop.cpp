// Saves the state of level 0 over and over, with the moves counting up from 1, until it is
// killed (or after 30 seconds), through a level store on the data folder given as the argument.
// Prints "saving" once the first save is requested.
#include "core/game/Level.h"
#include "core/game/LevelStore.h"
#include "core/game/Levels.h"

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
    const Level& base = board->Metadata();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (std::int64_t moves = 1; std::chrono::steady_clock::now() < end; ++moves)
    {
        Level state(base.Name(), base.Description(), base.Number(), base.Nodes(), base.Arcs(),
                    base.StartNode(), base.FinalNode(), base.StartPull(), moves, base.MovesBestScore(),
                    base.TimeElapsed(), base.WinCount(), base.Tutorial(), base.SharedLocalization());
        Levels::SaveLevel(state, false);
        if (moves == 1)
        {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
    Levels::Uninstall();
    return 0;
}
