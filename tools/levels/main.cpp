#include "tools/levels/Solver.h"
#include "tools/levels/Text.h"
#include <iostream>
using namespace Core::Data;
int main()
{
    std::vector<Point> nodes{{0, 0}, {2, 0}, {2, 3}, {0, 3}, {0, 5}};
    std::vector<PointDir> arcs{{{0, 0}, Direction::Right}, {{2, 0}, Direction::Up}};
    Core::Game::Level level("t", "", 0, nodes, arcs, {0, 0}, {0, 5}, Direction::None, 0, 0, 0.0, 0, nullptr, nullptr);
    auto s = Tools::Levels::Solve(level);
    std::cout << s.pushes << " " << s.freeStates << " " << s.heldStates << "\n" << Tools::Levels::FormatTutorial(s.swipes);
}
