/*
 * Tests how a level record becomes a board and how the board changes in play. GameBoardBuilder
 * returns null for a record it refuses, so the validity table calls it directly, while other tests
 * use MustBuild or place nodes by hand. Pulling an arc takes it out of Arcs() but not out of
 * AllArcs(), and two nodes count as connected only while a lying arc joins them. Nodes are picked
 * with nth(), which relies on the set keeping the order in which they were placed.
 */
#include "core/game/GameBoard.h"

#include "TestLevels.h"
#include "core/builders/GameBoardBuilder.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

using namespace Core;
using namespace TestLevels;
using Core::Builders::GameBoardBuilder;

TEST(GameBoardBuilder, DecidesWhichLevelsAreValid)
{
    struct Case
    {
        const char* what;
        std::vector<Point> nodes;
        std::vector<PointDir> arcs;
        // These are positions, not nodes, and they need not match a node; only being equal makes
        // the level invalid.
        Point start, final;
        bool valid;
    };
    // The order of the nodes decides some cases. With (0,0) and (5,0) placed, a field covers (3,0)
    // and the node is refused; placed earlier, it splits the row into two fields. Fields reach at
    // most 9 steps, so (5,0) and (15,0) have none between them and (10,0) may still follow. The
    // extent must fit a signed 32-bit number: from INT_MIN to -1 is exactly 2^31 - 1, while from
    // -2 to INT_MAX is 2^31 + 1.
    const Case cases[] = {
        {"one arc from the parent end", {{0, 0}, {3, 0}}, {{{0, 0}, R}}, {0, 0}, {3, 0}, true},
        {"one arc from the connected end", {{0, 0}, {3, 0}}, {{{3, 0}, L}}, {0, 0}, {3, 0}, true},
        {"no arcs", {{0, 0}, {3, 0}}, {}, {0, 0}, {3, 0}, true},
        {"the same field twice", {{0, 0}, {3, 0}}, {{{0, 0}, R}, {{3, 0}, L}}, {0, 0}, {3, 0}, false},
        {"the same entry twice", {{0, 0}, {3, 0}}, {{{0, 0}, R}, {{0, 0}, R}}, {0, 0}, {3, 0}, false},
        {"no field upward", {{0, 0}, {3, 0}}, {{{0, 0}, U}}, {0, 0}, {3, 0}, false},
        {"no field named with None", {{0, 0}, {3, 0}}, {{{0, 0}, Direction::None}}, {0, 0}, {3, 0}, false},
        {"arc at a position without a node", {{0, 0}, {3, 0}}, {{{1, 0}, R}}, {0, 0}, {3, 0}, false},
        {"crossing arcs",
         {{0, 1}, {2, 1}, {1, 0}, {1, 2}},
         {{{0, 1}, R}, {{1, 0}, U}},
         {0, 1},
         {2, 1},
         false},
        {"start equals final", {{0, 0}, {3, 0}}, {}, {0, 0}, {0, 0}, false},
        {"start equals final off the nodes", {{0, 0}, {3, 0}}, {}, {9, 9}, {9, 9}, false},
        {"no nodes", {}, {}, {0, 0}, {3, 0}, false},
        {"two nodes at one point", {{0, 0}, {0, 0}}, {}, {0, 0}, {3, 0}, false},
        {"start and final off the nodes", {{0, 0}, {3, 0}}, {}, {5, 5}, {7, 7}, true},
        {"node between two placed nodes", {{0, 0}, {5, 0}, {3, 0}}, {}, {0, 0}, {5, 0}, false},
        {"node between, outer placed right first", {{5, 0}, {0, 0}, {3, 0}}, {}, {0, 0}, {5, 0}, false},
        {"node between two placed nodes of a column", {{0, 0}, {0, 5}, {0, 3}}, {}, {0, 0}, {0, 5}, false},
        {"inner node placed first", {{3, 0}, {0, 0}, {5, 0}}, {}, {0, 0}, {5, 0}, true},
        {"inner node placed second", {{0, 0}, {3, 0}, {5, 0}}, {}, {0, 0}, {5, 0}, true},
        {"nodes 10 apart have no field", {{0, 0}, {10, 0}}, {{{0, 0}, R}}, {0, 0}, {10, 0}, false},
        {"node between nodes 10 apart", {{0, 0}, {5, 0}, {15, 0}, {10, 0}}, {}, {0, 0}, {5, 0}, true},
        {"extent of 2^31 - 1", {{INT_MIN, 0}, {-1, 0}}, {}, {INT_MIN, 0}, {-1, 0}, true},
        {"extent over 32 bits", {{INT_MIN, 0}, {INT_MAX, 0}}, {}, {INT_MIN, 0}, {INT_MAX, 0}, false},
        {"extent over 32 bits vertically", {{0, INT_MAX}, {0, -2}}, {}, {0, INT_MAX}, {0, -2}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto board = GameBoardBuilder::BuildBoard(MakeLevel(c.nodes, c.arcs, c.start, c.final));
        EXPECT_EQ(board != nullptr, c.valid);
    }
}

TEST(GameBoardBuilder, BuildsTheBoardOfARecord)
{
    // Both entries name the same field, once from each end, and must give the same board.
    for (PointDir arc : {PointDir({0, 0}, R), PointDir({3, 0}, L)})
    {
        SCOPED_TRACE(arc.ToString());
        // The 4 comes back below as the number of moves in the metadata.
        auto board = MustBuild(MakeLevel({{0, 0}, {3, 0}}, {arc}, {0, 0}, {3, 0}, 4, 2));
        ASSERT_EQ(board->Nodes().size(), 2u);
        ASSERT_EQ(board->Fields().size(), 1u);
        ASSERT_EQ(board->Arcs().size(), 1u);
        Items::Node& a = *board->Nodes().nth(0)[0];
        Items::Node& b = *board->Nodes().nth(1)[0];
        EXPECT_TRUE(board->IsConnected(a, b));
        EXPECT_EQ(board->Size(), Point(3, 0));
        EXPECT_EQ(board->StartNode(), &a);
        EXPECT_FALSE(a.Final());
        EXPECT_TRUE(b.Final());
        EXPECT_EQ(board->Arcs().nth(0)[0]->Field(), board->Fields().nth(0)[0]);
        // The arc takes the position of the field's parent node, (0,0), even when the record names
        // it from (3,0).
        EXPECT_EQ(board->Arcs().nth(0)[0]->Position(), Point(0, 0));
        EXPECT_EQ(board->Metadata().Moves(), 4);
        // The lying arc joins both nodes, so the start island holds the two of them.
        EXPECT_EQ(board->StartIsland().ConnectedNodes().size(), 2u);
    }
}

TEST(GameBoardBuilder, StartAndFinalFallBackToFirstAndLastNode)
{
    // Neither (5,5) nor (7,7) is a node, so the first node becomes the start and the last one the
    // final node.
    auto board = MustBuild(MakeLevel({{0, 0}, {2, 0}, {4, 0}}, {}, {5, 5}, {7, 7}));
    EXPECT_EQ(board->StartNode()->Position(), Point(0, 0));
    const Items::NodeSet& nodes = board->Nodes();
    EXPECT_FALSE(nodes.nth(0)[0]->Final());
    EXPECT_FALSE(nodes.nth(1)[0]->Final());
    EXPECT_TRUE(nodes.nth(2)[0]->Final());
    // A start position that matches picks that node, even when it is also listed later.
    auto other = MustBuild(MakeLevel({{0, 0}, {2, 0}, {4, 0}}, {}, {2, 0}, {0, 0}));
    EXPECT_EQ(other->StartNode()->Position(), Point(2, 0));
    // The final node may come before the start node in the list; here it is the first one.
    EXPECT_TRUE(other->Nodes().nth(0)[0]->Final());
}

TEST(GameBoard, SizeIsTheExtentOfTheNodes)
{
    // The extent is taken per axis whatever the order of the nodes: 6 - 2 = 4 and 3 - 1 = 2. A
    // single node has the extent (0,0), wherever it is.
    EXPECT_EQ(MustBuild(MakeLevel({{2, 3}, {6, 1}}, {}, {2, 3}, {6, 1}))->Size(), Point(4, 2));
    EXPECT_EQ(MustBuild(MakeLevel({{-2, 3}}, {}, {-2, 3}, {6, 1}))->Size(), Point(0, 0));
    EXPECT_EQ(MustBuild(MakeLevel({{INT_MIN, 0}, {-1, 5}}, {}, {0, 0}, {1, 1}))->Size(), Point(INT_MAX, 5));
}

TEST(GameBoard, FailedPlacementLeavesNoTrace)
{
    // The builder would refuse a record without nodes, but a board can be constructed from one and
    // filled by hand.
    Game::GameBoard board(MakeLevel({}, {}, {0, 0}, {1, 1}));
    EXPECT_TRUE(board.PlaceNode(std::make_unique<Items::Node>(Point(0, 0), false)));
    EXPECT_TRUE(board.PlaceNode(std::make_unique<Items::Node>(Point(4, 0), false)));
    const Items::Node* first = board.Nodes().nth(0)[0];
    // The duplicate is marked final and the node already there is not, so the checks below show
    // that the first node was neither replaced nor changed.
    EXPECT_FALSE(board.PlaceNode(std::make_unique<Items::Node>(Point(0, 0), true)));
    // The point (2,0) lies inside the field from (0,0) to (4,0), which must keep its length of 4.
    EXPECT_FALSE(board.PlaceNode(std::make_unique<Items::Node>(Point(2, 0), false)));
    EXPECT_FALSE(board.PlaceNode(nullptr));
    EXPECT_EQ(board.Nodes().size(), 2u);
    // The two nodes share a field but no arc, so each is an island of its own.
    EXPECT_EQ(board.IslandSet().IslandCount(), 2u);
    EXPECT_EQ(board.Nodes().nth(0)[0], first);
    EXPECT_FALSE(first->Final());
    ASSERT_EQ(board.Fields().size(), 1u);
    EXPECT_EQ(board.Fields().nth(0)[0]->Length(), 4);
    EXPECT_EQ(board.Size(), Point(4, 0));
}

TEST(GameBoard, PullAndPushMoveArcsAndIslands)
{
    // The node (0,0) has two fields, one of length 3 to the right with the arc on it and an empty
    // one of length 2 upward.
    auto board = MustBuild(MakeLevel({{0, 0}, {3, 0}, {0, 2}}, {{{0, 0}, R}}, {0, 0}, {3, 0}));
    Items::Arc& arc = *board->Arcs().nth(0)[0];
    Items::Field& home = *arc.Field();
    Items::Field& up = *board->GetFieldAt({0, 0}, U);
    Items::Node& a = *board->Nodes().nth(0)[0];
    Items::Node& b = *board->Nodes().nth(1)[0];
    Items::Node& c = *board->Nodes().nth(2)[0];

    EXPECT_FALSE(board->Push(arc, home)) << "a lying arc must be pulled first";
    ASSERT_TRUE(board->Pull(arc));
    EXPECT_TRUE(board->Arcs().empty());
    EXPECT_EQ(home.Arc(), nullptr);
    EXPECT_EQ(arc.PrevField(), &home);
    EXPECT_FALSE(board->IsConnected(a, b));
    // A second pull is refused and must not overwrite the field that the first pull remembered.
    EXPECT_FALSE(board->Pull(arc));
    EXPECT_EQ(arc.PrevField(), &home);

    // An arc fits only a field of its own length. After the refusal it is still held, and no
    // islands have been joined.
    EXPECT_FALSE(board->Push(arc, up)) << "length 2 field, length 3 arc";
    EXPECT_TRUE(board->Arcs().empty());
    EXPECT_TRUE(arc.IsPulled());
    EXPECT_FALSE(board->IsConnected(a, c));

    ASSERT_TRUE(board->Push(arc, home));
    EXPECT_EQ(board->Arcs().size(), 1u);
    EXPECT_EQ(home.Arc(), &arc);
    // Once the arc lies again, the remembered field is cleared.
    EXPECT_EQ(arc.PrevField(), nullptr);
    EXPECT_TRUE(board->IsConnected(a, b));
}

TEST(GameBoard, RefusesItemsOfAnotherBoard)
{
    // Both boards come from one record, so their items match in position and length and differ
    // only in the board that owns them.
    auto level = MakeLevel({{0, 0}, {3, 0}}, {{{0, 0}, R}}, {0, 0}, {3, 0});
    auto one = MustBuild(level);
    auto two = MustBuild(level);
    Items::Arc& arcOne = *one->Arcs().nth(0)[0];
    Items::Arc& arcTwo = *two->Arcs().nth(0)[0];
    EXPECT_FALSE(one->Pull(arcTwo));
    ASSERT_TRUE(two->Pull(arcTwo));
    EXPECT_FALSE(one->Push(arcTwo, *one->Fields().nth(0)[0]));
    ASSERT_TRUE(one->Pull(arcOne));
    // The arc is pulled and the other board's field is empty and of the right length, so only the
    // foreign field can be the reason for the refusal.
    EXPECT_FALSE(one->Push(arcOne, *two->Fields().nth(0)[0]));
    EXPECT_TRUE(two->Fields().nth(0)[0]->Arc() == nullptr);
}

TEST(GameBoard, TextOfTheBoard)
{
    auto board = MustBuild(MakeLevel({{0, 0}, {3, 0}}, {{{0, 0}, R}}, {0, 0}, {3, 0}));
    EXPECT_EQ(board->GetBoard({}, {}), "O-----O\n");
    Items::Field* field = board->Fields().nth(0)[0];
    board->Pull(*board->Arcs().nth(0)[0]);
    Items::Field* marks[] = {field};
    // With the arc pulled the space between the nodes would be blank; the marks fill its five
    // characters.
    EXPECT_EQ(board->GetBoard(marks, {}), "O*****O\n");
    // A field in both lists shows the push mark, since that is written last.
    EXPECT_EQ(board->GetBoard(marks, marks), "O#####O\n");
}

TEST(GameBoard, CanBeDestroyedWithAnArcHeld)
{
    auto board = MustBuild(MakeLevel({{0, 0}, {3, 0}, {3, 3}}, {{{0, 0}, R}, {{3, 0}, U}}, {0, 0}, {3, 3}));
    // One arc is now held without a field while the other still lies, so the board is destroyed
    // with arcs in both states.
    ASSERT_TRUE(board->Pull(*board->Arcs().nth(0)[0]));
    EXPECT_EQ(board->AllArcs().size(), 2u);
    // Nothing is compared after this; the test passes if the destruction runs through without a
    // crash.
    board.reset();
    SUCCEED();
}
