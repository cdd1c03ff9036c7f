#include "core/game/Grid.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Core;
using Core::Data::Direction;
using Core::Data::Point;
using Core::Game::Grid;

namespace
{

bool Add(Grid& grid, Point p)
{
    return grid.AddNode(std::make_unique<Items::Node>(p, false));
}

// The fields as "parent dir length" texts and the crossings as "field x field" texts, sorted so
// that boards built in different orders compare equal. Also checks that each field sits in both
// nodes' maps under the right keys and is found from both ends.
struct Layout
{
    std::set<std::string> fields;
    std::set<std::string> overlaps;
    bool operator==(const Layout&) const = default;
};

Layout Describe(const Grid& grid)
{
    Layout layout;
    for (const Items::Field* f : grid.Fields())
    {
        layout.fields.insert(f->ToString());
        EXPECT_TRUE(f->Direction() == Direction::Up || f->Direction() == Direction::Right) << f->ToString();
        EXPECT_EQ(f->ParentNode().Fields().at(f->Direction()), f);
        EXPECT_EQ(f->ConnectedNode().Fields().at(f->ConnectedPointDir().Direction()), f);
        EXPECT_EQ(grid.GetFieldAt(f->Position(), f->Direction()), f);
        EXPECT_EQ(grid.GetFieldAt(f->ConnectedPosition(), f->ConnectedPointDir().Direction()), f);
        for (const Items::Field* o : f->Overlap())
        {
            EXPECT_TRUE(o->Overlap().contains(f)) << "overlap is symmetric";
            if (f->ToString() < o->ToString())
                layout.overlaps.insert(f->ToString() + " x " + o->ToString());
        }
    }
    for (const Items::Node* n : grid.Nodes())
        for (const auto& [dir, f] : n->Fields())
            EXPECT_TRUE(grid.Fields().contains(f));
    return layout;
}

} // namespace

TEST(FieldBuilder, ResultDoesNotDependOnPlacementOrder)
{
    // A row (0,0) (3,0) (5,0), a column through (3,0), a lone far node and a crossing pair.
    std::vector<Point> nodes{{0, 0}, {3, 0}, {5, 0}, {3, 4}, {1, -1}, {1, 2}, {14, 0}};
    const Layout expected{{"(0,0) -> (3,0) [3]", "(3,0) -> (5,0) [2]", "(3,0) -> (3,4) [4]",
                           "(1,-1) -> (1,2) [3]", "(5,0) -> (14,0) [9]"},
                          {"(0,0) -> (3,0) [3] x (1,-1) -> (1,2) [3]"}};
    std::sort(nodes.begin(), nodes.end(),
              [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    int built = 0, refused = 0;
    do
    {
        Grid grid;
        bool ok = true;
        for (Point p : nodes)
            ok = ok && Add(grid, p);
        if (!ok)
        {
            // Only the middle node of the row can be refused, when it comes after both ends.
            ++refused;
            continue;
        }
        ++built;
        Layout layout = Describe(grid);
        ASSERT_EQ(layout, expected);
    } while (std::next_permutation(nodes.begin(), nodes.end(),
                                   [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }));
    // (3,0) is refused exactly when it comes after both (0,0) and (5,0): a third of the orders.
    EXPECT_EQ(refused, 5040 / 3);
    EXPECT_EQ(built, 5040 - 5040 / 3);
}

TEST(FieldBuilder, FieldsReachNineSteps)
{
    struct Case
    {
        std::vector<Point> nodes;
        std::set<std::string> fields;
    };
    const Case cases[] = {
        {{{0, 0}, {9, 0}}, {"(0,0) -> (9,0) [9]"}},
        {{{0, 0}, {10, 0}}, {}},
        {{{9, 0}, {0, 0}}, {"(0,0) -> (9,0) [9]"}},
        {{{0, 0}, {0, -9}}, {"(0,-9) -> (0,0) [9]"}},
        {{{0, 0}, {0, 1}}, {"(0,0) -> (0,1) [1]"}},
        // A node placed above an existing one: the lower node is the parent.
        {{{2, 2}, {2, 5}}, {"(2,2) -> (2,5) [3]"}},
        // Off row and column: nothing.
        {{{0, 0}, {1, 1}}, {}},
    };
    for (const Case& c : cases)
    {
        Grid grid;
        for (Point p : c.nodes)
            ASSERT_TRUE(Add(grid, p));
        EXPECT_EQ(Describe(grid).fields, c.fields);
    }
}

TEST(FieldBuilder, CrossingRules)
{
    struct Case
    {
        const char* what;
        std::vector<Point> nodes;
        bool overlap;
    };
    const Case cases[] = {
        {"cross at (1,1)", {{0, 1}, {2, 1}, {1, 0}, {1, 2}}, true},
        {"meet only at the node (2,0)", {{0, 0}, {2, 0}, {2, 2}}, false},
        {"T: vertical ends where the horizontal passes", {{0, 1}, {4, 1}, {2, -2}, {2, 0}}, false},
        {"length 1 crosses nothing", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, false},
        {"cross near the far end", {{0, 0}, {9, 0}, {8, -1}, {8, 1}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Grid grid;
        for (Point p : c.nodes)
            ASSERT_TRUE(Add(grid, p));
        EXPECT_EQ(!Describe(grid).overlaps.empty(), c.overlap);
    }
}

TEST(FieldBuilder, FieldsFoundFromEitherEnd)
{
    Grid grid;
    Add(grid, {0, 0});
    Add(grid, {3, 0});
    Items::Field* f = grid.GetFieldAt({0, 0}, Direction::Right);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(grid.GetFieldAt({3, 0}, Direction::Left), f);
    EXPECT_EQ(grid.GetFieldAt({0, 0}, Direction::Left), nullptr);
    EXPECT_EQ(grid.GetFieldAt({3, 0}, Direction::Right), nullptr);
    EXPECT_EQ(grid.GetFieldAt({0, 0}, Direction::None), nullptr);
    EXPECT_EQ(grid.GetArcAt({0, 0}, Direction::Right), nullptr);
}

TEST(FieldBuilder, NodeBetweenTheEndsOfAFieldIsRefused)
{
    for (bool rightFirst : {false, true})
    {
        SCOPED_TRACE(rightFirst ? "right end first" : "left end first");
        Grid grid;
        Add(grid, rightFirst ? Point(5, 0) : Point(0, 0));
        Add(grid, rightFirst ? Point(0, 0) : Point(5, 0));
        Layout before = Describe(grid);
        EXPECT_FALSE(Add(grid, {3, 0}));
        EXPECT_FALSE(Add(grid, {1, 0}));
        EXPECT_EQ(Describe(grid), before);
        EXPECT_EQ(grid.Nodes().size(), 2u);
        EXPECT_FALSE(grid.HasNodeAt({3, 0}));
        // Beside the field is fine.
        EXPECT_TRUE(Add(grid, {3, 1}));
    }
}

TEST(FieldBuilder, RemovingANodeRemovesItsFields)
{
    // Horizontal (0,1)-(4,1) and vertical (2,0)-(2,3) cross at (2,1); (4,1)-(4,3) shares (4,1).
    Grid grid;
    for (Point p : {Point(0, 1), Point(4, 1), Point(2, 0), Point(2, 3), Point(4, 3)})
        ASSERT_TRUE(Add(grid, p));
    Items::Field* vertical = grid.GetFieldAt({2, 0}, Direction::Up);
    Items::Field* side = grid.GetFieldAt({4, 1}, Direction::Up);
    ASSERT_EQ(vertical->Overlap().size(), 1u);

    EXPECT_FALSE(grid.RemoveNode({9, 9}));
    ASSERT_TRUE(grid.RemoveNode({0, 1}));
    EXPECT_EQ(grid.Nodes().size(), 4u);
    EXPECT_EQ(grid.GetFieldAt({4, 1}, Direction::Left), nullptr);
    EXPECT_FALSE(grid.NodeAt({4, 1})->Fields().contains(Direction::Left));
    EXPECT_TRUE(vertical->Overlap().empty());
    EXPECT_EQ(Describe(grid).fields,
              (std::set<std::string>{"(2,0) -> (2,3) [3]", "(2,3) -> (4,3) [2]", "(4,1) -> (4,3) [2]"}));
    EXPECT_EQ(grid.GetFieldAt({4, 1}, Direction::Up), side);
    // The points inside the removed field are free again; those of the vertical field are not.
    EXPECT_FALSE(Add(grid, {2, 2}));
    // (2,1) had been recorded for the removed field; the vertical field takes it over, so a new
    // horizontal field through it still crosses the vertical one.
    ASSERT_TRUE(Add(grid, {1, 1}));
    EXPECT_EQ(vertical->Overlap().size(), 1u);
    EXPECT_FALSE(Add(grid, {2, 1}));
    EXPECT_FALSE(Add(grid, {3, 1}));
}

TEST(FieldBuilder, NodeHoldingAnArcIsNotRemoved)
{
    Grid grid;
    Add(grid, {0, 0});
    Add(grid, {2, 0});
    Items::Field& f = *grid.GetFieldAt({0, 0}, Direction::Right);
    Items::Arc arc(f);
    arc.Push(f);
    EXPECT_FALSE(grid.RemoveNode({2, 0}));
    EXPECT_EQ(grid.Fields().size(), 1u);
    arc.Pull();
    EXPECT_TRUE(grid.RemoveNode({2, 0}));
    EXPECT_TRUE(grid.Fields().empty());
}

TEST(FieldBuilder, WorksAtTheEdgesOfTheCoordinateRange)
{
    Grid grid;
    // A corner at the top right and one at the bottom left of the 32-bit range would span more
    // than 2^31 - 1 steps, so only one corner's neighbourhood is used per grid.
    for (Point p : {Point(INT_MAX, INT_MAX), Point(INT_MAX - 9, INT_MAX), Point(INT_MAX, INT_MAX - 4),
                    Point(INT_MAX - 5, INT_MAX - 1), Point(INT_MAX - 5, INT_MAX - 8)})
        ASSERT_TRUE(Add(grid, p));
    Layout layout = Describe(grid);
    EXPECT_EQ(layout.fields.size(), 3u);
    EXPECT_NE(grid.GetFieldAt({INT_MAX - 9, INT_MAX}, Direction::Right), nullptr);
    EXPECT_NE(grid.GetFieldAt({INT_MAX, INT_MAX}, Direction::Down), nullptr);
    EXPECT_EQ(grid.GetFieldAt({INT_MAX, INT_MAX}, Direction::Right), nullptr);
    EXPECT_EQ(grid.GetFieldAt({INT_MAX, INT_MAX}, Direction::Up), nullptr);
    EXPECT_EQ(grid.Size(), Point(9, 8));
    EXPECT_FALSE(Add(grid, {INT_MIN, INT_MAX})) << "the extent would exceed 2^31 - 1";
    EXPECT_EQ(grid.Size(), Point(9, 8));

    Grid low;
    for (Point p : {Point(INT_MIN, INT_MIN), Point(INT_MIN + 9, INT_MIN), Point(INT_MIN, INT_MIN + 3)})
        ASSERT_TRUE(Add(low, p));
    EXPECT_EQ(Describe(low).fields.size(), 2u);
    EXPECT_EQ(low.GetFieldAt({INT_MIN, INT_MIN}, Direction::Left), nullptr);
    EXPECT_EQ(low.GetFieldAt({INT_MIN, INT_MIN}, Direction::Down), nullptr);
}
