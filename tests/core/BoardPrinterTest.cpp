#include "core/builders/BoardPrinter.h"

#include "TestLevels.h"
#include "core/game/GameBoard.h"

#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Core;
using namespace TestLevels;
using Core::Builders::BoardPrinter;

namespace
{

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Takes only the arcs that lie on a field; a pulled arc has left Arcs() and so is not drawn.
std::vector<Items::Arc*> Lying(const Game::GameBoard& board)
{
    return {board.Arcs().begin(), board.Arcs().end()};
}

} // namespace

TEST(BoardPrinter, SmallBoards)
{
    struct Case
    {
        const char* what;
        std::vector<Point> nodes;
        std::vector<PointDir> arcs;
        bool pullArc;  // pull the first arc before printing
        bool markPush; // give the first field as a push field
        std::string text;
    };
    // An arc of length 3 fills 2 * 3 - 1 = 5 characters between its nodes. Blank places are spaces
    // up to the full width, so the board with (0,0) and (1,1) has three lines of three characters.
    const Case cases[] = {
        {"horizontal arc", {{0, 0}, {3, 0}}, {{{0, 0}, Direction::Right}}, false, false, "O-----O\n"},
        {"vertical arc, bottom row first",
         {{0, 0}, {0, 1}},
         {{{0, 1}, Direction::Down}},
         false,
         false,
         "O\n|\nO\n"},
        {"pulled arc marked as push field",
         {{0, 0}, {0, 1}},
         {{{0, 0}, Direction::Up}},
         true,
         true,
         "O\n#\nO\n"},
        {"pulled arc is not drawn", {{0, 0}, {2, 0}}, {{{0, 0}, Direction::Right}}, true, false, "O   O\n"},
        {"one node", {{0, 0}}, {}, false, false, "O\n"},
        {"nodes off each other's lines", {{0, 0}, {1, 1}}, {}, false, false, "O  \n   \n  O\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // No node is at (99,99), which keeps the final position different from the start even on
        // the board with one node; a level where they are equal would not build.
        auto board = MustBuild(MakeLevel(c.nodes, c.arcs, c.nodes.front(), {99, 99}));
        if (c.pullArc)
        {
            ASSERT_TRUE(board->Pull(*board->AllArcs().nth(0)[0]));
        }
        std::vector<Items::Field*> push;
        if (c.markPush)
            push.push_back(board->Fields().nth(0)[0]);
        // The printer is called with the board's parts first and then through the board itself;
        // both ways must give the same text.
        EXPECT_EQ(
            BoardPrinter::GetBoard(board->Size(), board->Nodes().values_container(), Lying(*board), {}, push),
            c.text);
        EXPECT_EQ(board->GetBoard({}, push), c.text);
    }
}

TEST(BoardPrinter, MarksOverwriteArcsInOrder)
{
    // S(0,1)-A(2,1) holds an arc; S(0,1)-D(0,4) holds an arc; E(1,0)-G(1,3) crosses S-A.
    auto board =
        MustBuild(MakeLevel({{0, 1}, {2, 1}, {0, 4}, {2, 4}, {5, 4}, {1, 0}, {1, 3}},
                            {{{0, 1}, Direction::Right}, {{0, 4}, Direction::Down}}, {0, 1}, {5, 4}));
    // The size is (5,4), which gives 2 * 5 + 1 = 11 columns and 2 * 4 + 1 = 9 lines. The field
    // from E to G holds no arc, so nothing is drawn for it.
    EXPECT_EQ(board->GetBoard({}, {}), Lines({
                                           "  O        ",
                                           "           ",
                                           "O---O      ",
                                           "|          ",
                                           "|          ",
                                           "|          ",
                                           "| O        ",
                                           "|          ",
                                           "O   O     O",
                                       }));
    Items::Field* crossing = board->GetFieldAt({1, 0}, Direction::Up);
    Items::Field* row = board->GetFieldAt({0, 1}, Direction::Right);
    Items::Field* pulls[] = {crossing, row};
    Items::Field* pushes[] = {row};
    // Pull marks replace arcs, and push marks replace pull marks. The row is in both lists and
    // ends as #, also where the crossing field had put its * in column 2 of the third line.
    EXPECT_EQ(board->GetBoard(pulls, pushes), Lines({
                                                  "  O        ",
                                                  "  *        ",
                                                  "O###O      ",
                                                  "| *        ",
                                                  "| *        ",
                                                  "| *        ",
                                                  "| O        ",
                                                  "|          ",
                                                  "O   O     O",
                                              }));
}

TEST(BoardPrinter, RefusesBoardsItCannotDraw)
{
    Items::Node origin({0, 0}, false), below({0, -1}, false), beyond({4, 0}, false);
    Items::Node* inside[] = {&origin};
    Items::Node* negative[] = {&origin, &below};
    Items::Node* outside[] = {&origin, &beyond};
    // The size fits the extent of the two nodes, but positions are not shifted to start at 0, so y
    // = -1 falls before the first line.
    EXPECT_THROW(BoardPrinter::GetBoard({0, 1}, negative, {}, {}, {}), std::out_of_range);
    EXPECT_THROW(BoardPrinter::GetBoard({3, 0}, outside, {}, {}, {}), std::out_of_range);
    EXPECT_THROW(BoardPrinter::GetBoard({-1, 0}, inside, {}, {}, {}), std::length_error);
    EXPECT_THROW(BoardPrinter::GetBoard({INT_MAX, INT_MAX}, inside, {}, {}, {}), std::length_error);
    // This would need 8193 lines of 8194 characters, line ends included, or 67,133,442 in all.
    EXPECT_THROW(BoardPrinter::GetBoard({4096, 4096}, inside, {}, {}, {}), std::length_error);
    // A wide board is still drawn: 2 * 2047 + 1 = 4095 characters and one line end.
    EXPECT_EQ(BoardPrinter::GetBoard({2047, 0}, inside, {}, {}, {}).size(), 4096u);

    // A level whose lowest row is y = -1 builds, but cannot be printed.
    auto board = MustBuild(MakeLevel({{0, -1}, {0, 2}}, {{{0, -1}, Direction::Up}}, {0, -1}, {0, 2}));
    EXPECT_THROW(board->GetBoard({}, {}), std::out_of_range);
}
