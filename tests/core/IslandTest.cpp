/*
 * Checks how a board groups its nodes into islands as arcs are laid and pulled, and how a path is
 * found along the arcs. The tests build a board from a small level, move arcs on it and then ask
 * again which island each node belongs to. Object addresses are compared as well as contents,
 * because joins and splits decide which Island object lives on. After a move a node's island is
 * therefore looked up again, unless the test relies on the old object surviving.
 */
#include "core/data/Island.h"

#include "TestLevels.h"
#include "core/data/IslandSet.h"
#include "core/game/GameBoard.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Core;
using namespace TestLevels;

namespace
{

// Scans the nodes and throws when none stands at p, so a wrong coordinate ends the test with that
// point in the message instead of handing back a null to check.
Items::Node& NodeAt(const Game::GameBoard& board, Point p)
{
    for (Items::Node* n : board.Nodes())
        if (n->Position() == p)
            return *n;
    throw std::out_of_range(p.ToString());
}

// Keeps the order of the nodes, so the text shows which way a path runs as well as what is on it.
std::string Texts(const std::vector<Items::Node*>& nodes)
{
    std::string text;
    for (const Items::Node* n : nodes)
        text += n->ToString();
    return text;
}

} // namespace

// The object that survives the two joins is the one c started with: a joins b's island, then both
// join c's. After the first pull a and b stay on that object, since b is the arc's parent, and c
// gets a new one.
TEST(IslandSet, PullingAChainSplitsOffTheConnectedEnd)
{
    auto board = MustBuild(MakeLevel({{0, 0}, {2, 0}, {4, 0}}, {{{0, 0}, R}, {{2, 0}, R}}, {0, 0}, {4, 0}));
    Items::Node &a = NodeAt(*board, {0, 0}), &b = NodeAt(*board, {2, 0}), &c = NodeAt(*board, {4, 0});
    Data::IslandSet& islands = board->IslandSet();
    ASSERT_TRUE(islands.IsConnected(a, c));
    EXPECT_EQ(islands.IslandCount(), 1u);
    const Data::Island* before = &islands.Get(a);
    EXPECT_EQ(before->ToString(), "[(4,0),(2,0),(0,0)]") << "each join lists the connected island first";

    ASSERT_TRUE(board->Pull(*board->GetArcAt({2, 0}, R)));
    EXPECT_EQ(&islands.Get(a), before) << "the parent's part keeps the old object";
    EXPECT_EQ(&islands.Get(b), before);
    EXPECT_NE(&islands.Get(c), before);
    EXPECT_FALSE(islands.IsConnected(b, c));
    EXPECT_EQ(islands.Get(c).ToString(), "[(4,0)]");
    EXPECT_EQ(islands.IslandCount(), 2u);

    // Pulling the other arc splits off b the same way.
    ASSERT_TRUE(board->Pull(*board->GetArcAt({0, 0}, R)));
    EXPECT_EQ(&islands.Get(a), before);
    EXPECT_EQ(islands.IslandCount(), 3u);
}

// With arcs on all four sides no single pull can separate the nodes: without A-B the way from A to
// B is A, C, D, B. The set still replaces the island, so the address changes though the members do
// not.
TEST(IslandSet, PullingAnArcOfACycleKeepsOneGroupOnANewObject)
{
    // A(0,0) B(2,0) C(0,2) D(2,2), arcs on all four sides.
    auto board = MustBuild(MakeLevel({{0, 0}, {2, 0}, {0, 2}, {2, 2}},
                                     {{{0, 0}, R}, {{0, 0}, U}, {{2, 0}, U}, {{0, 2}, R}}, {0, 0}, {2, 2}));
    Data::IslandSet& islands = board->IslandSet();
    Items::Node &a = NodeAt(*board, {0, 0}), &b = NodeAt(*board, {2, 0});
    const Data::Island* before = &islands.Get(a);

    ASSERT_TRUE(board->Pull(*board->GetArcAt({0, 0}, R)));
    EXPECT_TRUE(islands.IsConnected(a, b));
    const Data::Island* after = &islands.Get(a);
    EXPECT_NE(after, before) << "every node maps to the new island";
    for (const Items::Node* n : board->Nodes())
        EXPECT_EQ(&islands.Get(*n), after);
    EXPECT_EQ(after->ConnectedNodes().size(), 4u);
    EXPECT_EQ(islands.IslandCount(), 1u) << "the old island is gone";
}

// Three nodes without arcs start as three islands. A join moves the parent's island into that of
// the connected node, so the object b had outlives the first join and takes in a.
TEST(IslandSet, ConnectJoinsIntoTheConnectedNodesIsland)
{
    auto board = MustBuild(MakeLevel({{0, 0}, {3, 0}, {3, 3}}, {}, {0, 0}, {3, 3}));
    Data::IslandSet& islands = board->IslandSet();
    Items::Node &a = NodeAt(*board, {0, 0}), &b = NodeAt(*board, {3, 0}), &c = NodeAt(*board, {3, 3});
    const Data::Island* islandOfB = &islands.Get(b);
    EXPECT_EQ(islands.IslandCount(), 3u);
    EXPECT_FALSE(islands.Get(b).IsFinal());

    // No arc, different islands: Disconnect changes nothing.
    Items::Field& ab = *board->GetFieldAt({0, 0}, R);
    islands.Disconnect(ab);
    EXPECT_EQ(&islands.Get(b), islandOfB);
    EXPECT_EQ(islands.IslandCount(), 3u);

    ASSERT_TRUE(board->CreateArc({0, 0}, R));
    EXPECT_EQ(&islands.Get(a), islandOfB);
    EXPECT_EQ(&islands.Get(b), islandOfB);
    EXPECT_EQ(islands.IslandCount(), 2u);
    EXPECT_EQ(islandOfB->ToString(), "[(3,0),(0,0)]");

    // Named from its upper end, this is the arc between (3,0) and (3,3). It puts a and b into c's
    // island, so islandOfB is not read after this point and the islands are looked up again.
    ASSERT_TRUE(board->CreateArc({3, 3}, Direction::Down));
    EXPECT_TRUE(islands.Get(a).IsFinal()) << "joined the island of the final node";
    EXPECT_TRUE(islands.IsConnected(a, c));
    EXPECT_EQ(islands.IslandCount(), 1u);
    // Connecting twice within one island changes nothing.
    const Data::Island* joined = &islands.Get(a);
    // ab still holds its arc and both its ends share an island, so this call has to leave the
    // island alone instead of merging it into itself.
    islands.Connect(ab);
    EXPECT_EQ(&islands.Get(a), joined);
}

// The field between the two nodes appears when (3,0) is placed. The second island therefore counts
// 1 field and the first, placed earlier, still counts 0.
TEST(Island, FieldsOfASingleNodeIslandAreThoseItHadWhenPlaced)
{
    auto board = MustBuild(MakeLevel({{0, 0}, {3, 0}}, {}, {0, 0}, {3, 0}));
    Data::Island& first = board->IslandSet().Get(NodeAt(*board, {0, 0}));
    Data::Island& second = board->IslandSet().Get(NodeAt(*board, {3, 0}));
    EXPECT_TRUE(std::ranges::empty(first.Outskirts())) << "(3,0) came later";
    EXPECT_EQ(std::ranges::distance(second.Outskirts()), 1);
    EXPECT_TRUE(std::ranges::empty(second.Inskirts()));
    EXPECT_EQ(first.ToString(), "[(0,0)]");

    // A push and a pull: the split rebuilds both islands from the nodes' current fields.
    ASSERT_TRUE(board->CreateArc({0, 0}, R));
    ASSERT_TRUE(board->Pull(*board->GetArcAt({0, 0}, R)));
    // The join moved (0,0) into the island of (3,0), so the reference first is not reused and the
    // node is looked up again.
    Data::Island& rebuilt = board->IslandSet().Get(NodeAt(*board, {0, 0}));
    EXPECT_EQ(std::ranges::distance(rebuilt.Outskirts()), 1);
}

TEST(Island, FindPathFollowsTheFieldOrder)
{
    // A square of arcs A(0,0) B(2,0) C(0,2) D(2,2): two routes between opposite corners. The
    // search tries the neighbours below and to the left first, each group in field order.
    struct Case
    {
        const char* what;
        // The order in which the nodes are placed. A field appears once both its ends are there,
        // so this sets the field order: with C and D placed before B, D gets its field to the left
        // before its field down.
        std::vector<Point> order;
        Point start, end;
        std::string path; // from end back to start
    };
    const Case cases[] = {
        {"D to A, D's field down added first",
         {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
         {2, 2},
         {0, 0},
         "(0,0)(2,0)(2,2)"},
        {"D to A, D's field left added first",
         {{0, 0}, {0, 2}, {2, 2}, {2, 0}},
         {2, 2},
         {0, 0},
         "(0,0)(0,2)(2,2)"},
        {"A to D, A's field right added first",
         {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
         {0, 0},
         {2, 2},
         "(2,2)(2,0)(0,0)"},
        {"A to D, A's field up added first",
         {{0, 0}, {0, 2}, {2, 0}, {2, 2}},
         {0, 0},
         {2, 2},
         "(2,2)(0,2)(0,0)"},
        {"B to C: below-left neighbour A before D",
         {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
         {2, 0},
         {0, 2},
         "(0,2)(0,0)(2,0)"},
        {"to itself", {{0, 0}, {2, 0}, {0, 2}, {2, 2}}, {2, 0}, {2, 0}, "(2,0)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // No node stands at (9,9), so no corner is the final node.
        auto board = MustBuild(
            MakeLevel(c.order, {{{0, 0}, R}, {{0, 0}, U}, {{2, 0}, U}, {{0, 2}, R}}, {0, 0}, {9, 9}));
        Items::NodeSet visited;
        std::vector<Items::Node*> path;
        EXPECT_TRUE(Data::Island::FindPath(NodeAt(*board, c.start), NodeAt(*board, c.end), visited, path));
        EXPECT_EQ(Texts(path), c.path);
    }
}

// The field between (2,0) and (4,0) holds no arc, and the search follows arcs only. It ends after
// (0,0) and (2,0).
TEST(Island, FindPathFailsBetweenSeparateIslands)
{
    auto board = MustBuild(MakeLevel({{0, 0}, {2, 0}, {4, 0}}, {{{0, 0}, R}}, {0, 0}, {4, 0}));
    Items::NodeSet visited;
    std::vector<Items::Node*> path;
    EXPECT_FALSE(Data::Island::FindPath(NodeAt(*board, {0, 0}), NodeAt(*board, {4, 0}), visited, path));
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(visited.size(), 2u) << "visited the whole island of the start";
}

TEST(Island, FindPathOnALongChainKeepsTheStackSmall)
{
    // 20000 nodes in a row joined by arcs: a recursive search would go 20000 calls deep.
    std::vector<Point> nodes;
    std::vector<PointDir> arcs;
    // Arc i joins x = 20000 - i to the node on its left: i = 1 joins 19999 and 19998, i = 19999
    // joins 1 and 0. Laid from the left end, each join would instead move the whole chain so far
    // into the island of one new node.
    for (int i = 0; i < 20000; ++i)
    {
        nodes.push_back({i, 0});
        // Laid from the right end, so that each arc joins a single node to the chain.
        if (i > 0)
            arcs.push_back({{20000 - i, 0}, Direction::Left});
    }
    auto board = MustBuild(MakeLevel(nodes, arcs, {0, 0}, {19999, 0}));
    Items::NodeSet visited;
    std::vector<Items::Node*> path;
    // ASSERT ends the test when no path is found, because front and back on an empty vector are
    // undefined.
    ASSERT_TRUE(Data::Island::FindPath(NodeAt(*board, {0, 0}), NodeAt(*board, {19999, 0}), visited, path));
    EXPECT_EQ(path.size(), 20000u);
    EXPECT_EQ(path.front()->Position(), Point(19999, 0));
    EXPECT_EQ(path.back()->Position(), Point(0, 0));
    // Cuts the row into 0 to 9999 and 10000 to 19999, so the split too has to cope with long
    // chains.
    ASSERT_TRUE(board->Pull(*board->GetArcAt({9999, 0}, R)));
    EXPECT_EQ(board->IslandSet().IslandCount(), 2u);
}
