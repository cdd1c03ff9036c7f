/*
 * Checks the pieces a board is made of and how they refer to each other. A Field attaches itself
 * to its two nodes when it is built. An Arc takes its length from a field but lies in one only
 * after Push, and Pull takes it out and remembers the field it left. Nodes are therefore built
 * before fields, and fields before arcs. Nodes and fields compare and hash by position and
 * direction, not by address.
 */
#include "core/game/Grid.h"
#include "core/items/Arc.h"
#include "core/items/Field.h"
#include "core/items/Node.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Core::Items;
using Core::Data::Direction;
using Core::Data::Point;
using Core::Data::PointDir;

// The distance is signed. In these cases it is the difference in x, or in y when x is the same:
// (2,0) to (5,1) gives 3 although the nodes share no line and the direction is None.
TEST(Node, DirectionAndDistanceToOtherNodes)
{
    struct Case
    {
        Point from, to;
        Direction direction;
        std::int32_t distance;
    };
    // In the last case the true distance, 2^32 - 1, does not fit 32 bits and wraps to -1. A
    // direction taken from the sign of the distance would come out as Left there.
    const Case cases[] = {
        {{2, 0}, {5, 0}, Direction::Right, 3},
        {{2, 0}, {0, 0}, Direction::Left, -2},
        {{2, 0}, {2, 4}, Direction::Up, 4},
        {{2, 0}, {2, -1}, Direction::Down, -1},
        {{2, 0}, {5, 1}, Direction::None, 3},
        {{2, 0}, {2, 0}, Direction::None, 0},
        // Far apart the direction still follows the coordinates.
        {{INT32_MIN, 0}, {INT32_MAX, 0}, Direction::Right, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from.ToString() + " to " + c.to.ToString());
        Node a(c.from, false), b(c.to, false);
        EXPECT_EQ(a.GetDirection(b), c.direction);
        EXPECT_EQ(a.GetDistance(b), c.distance);
    }
}

TEST(Node, EqualityHashAndText)
{
    Node a({1, 2}, false), b({1, 2}, true), c({2, 1}, false);
    EXPECT_TRUE(a.Equals(b)) << "the Final flag plays no part";
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Equals(c));
    // The cast selects the overload that takes a base pointer, where null compares as unequal.
    EXPECT_FALSE(a.Equals(static_cast<const IBoardItem*>(nullptr)));
    // The hash is x * 397 ^ y, here 397 ^ 2 = 399.
    EXPECT_EQ(a.GetHashCode(), 399);
    EXPECT_EQ(a.ToString(), "(1,2)");
    EXPECT_EQ(a.Length(), 0);
    EXPECT_EQ(a.Direction(), Direction::None);
    EXPECT_TRUE(a.IsEnabled());
}

// The length may be passed in negative: -4 is stored as 4. The direction comes from the positions
// of the nodes, so a to b is Up, and b lists the same field under Down.
TEST(Field, BuildsFromItsNodes)
{
    Node a({0, 0}, false), b({0, 4}, false);
    Field f(-4, a, b);
    EXPECT_EQ(f.Length(), 4);
    EXPECT_EQ(f.Direction(), Direction::Up);
    EXPECT_EQ(f.PointDir(), PointDir({0, 0}, Direction::Up));
    EXPECT_EQ(f.ConnectedPointDir(), PointDir({0, 4}, Direction::Down));
    EXPECT_EQ(f.Position(), Point(0, 0));
    EXPECT_EQ(f.ConnectedPosition(), Point(0, 4));
    EXPECT_EQ(a.Fields().at(Direction::Up), &f);
    EXPECT_EQ(b.Fields().at(Direction::Down), &f);
    // Only the field's own direction, Up, leads to the connected node. Down and the unrelated Left
    // both give the parent.
    EXPECT_EQ(&f.Root(Direction::Up), &b);
    EXPECT_EQ(&f.Root(Direction::Down), &a);
    EXPECT_EQ(&f.Root(Direction::Left), &a);
    // Nodes are matched by position, so a temporary node will do for the question. (0,2) lies on
    // the line between the ends but is not an end itself.
    EXPECT_TRUE(f.ContainsNode(Node({0, 4}, false)));
    EXPECT_FALSE(f.ContainsNode(Node({0, 2}, false)));
    EXPECT_EQ(f.ToString(), "(0,0) -> (0,4) [4]");
    EXPECT_EQ(f.GetHashCode(), PointDir({0, 0}, Direction::Up).GetHashCode());

    f.DisconnectNodes();
    EXPECT_TRUE(a.Fields().empty());
    EXPECT_TRUE(b.Fields().empty());
}

// A field needs two different nodes on one line and a free side on them. a and d share no line,
// and a paired with itself has no direction.
TEST(Field, RefusesNodesThatCannotHoldIt)
{
    Node a({0, 0}, false), b({3, 0}, false), c({5, 0}, false), d({1, 1}, false);
    EXPECT_THROW(Field(1, a, d), std::invalid_argument);
    EXPECT_THROW(Field(0, a, a), std::invalid_argument);
    Field ab(3, a, b);
    // a already has a field to the right.
    EXPECT_THROW(Field(5, a, c), std::logic_error);
    // The refusal leaves nothing half attached: a still lists only ab, and c lists nothing.
    EXPECT_EQ(a.Fields().size(), 1u);
    EXPECT_TRUE(c.Fields().empty());
}

TEST(Field, EqualByPointDir)
{
    // A node holds one field per side, so two equal fields need separate pairs of nodes at the
    // same positions. f1 and up share the parent a1 and differ in direction alone.
    Node a1({0, 0}, false), b1({3, 0}, false);
    Node a2({0, 0}, true), b2({3, 0}, false);
    Node c({0, 3}, false);
    Field f1(3, a1, b1), f2(3, a2, b2), up(3, a1, c);
    EXPECT_TRUE(f1 == f2);
    EXPECT_EQ(f1.GetHashCode(), f2.GetHashCode());
    EXPECT_FALSE(f1 == up);
    EXPECT_FALSE(f1.Equals(static_cast<const IBoardItem*>(&a1))) << "a node is not a field";
    EXPECT_TRUE(f1.Equals(static_cast<const IBoardItem*>(&f2)));
}

TEST(Node, FieldLookupAndConnections)
{
    // o(2,2) with fields to the right, up, left and down, added in that order.
    Node o({2, 2}, false), right({5, 2}, false), up({2, 4}, false), left({0, 2}, false), down({2, 1}, false);
    // o is the parent of fr and fu but the connected node of fl and fd. It lists each field under
    // the side where the field lies, whichever end o is.
    Field fr(3, o, right), fu(2, o, up), fl(2, left, o), fd(1, down, o);

    struct Case
    {
        Direction dir;
        const Field* expected;
    };
    for (const Case& c : {Case{Direction::Right, &fr}, Case{Direction::Up, &fu}, Case{Direction::Left, &fl},
                          Case{Direction::Down, &fd}, Case{Direction::None, nullptr}})
    {
        SCOPED_TRACE(std::string(ToString(c.dir)));
        // Starts on a real field, so a failed lookup has to set it to null; a pointer left
        // untouched would fail the check for None.
        Field* found = &fr;
        EXPECT_EQ(o.GetField(o.Position(), c.dir, found), c.expected != nullptr);
        EXPECT_EQ(found, c.expected);
    }
    Field* found = &fr;
    EXPECT_FALSE(right.GetField(right.Position(), Direction::Right, found));
    EXPECT_EQ(found, nullptr);

    // Connections lists the fields holding an arc, in the order the fields were added.
    Arc a1(fl), a2(fr);
    // Pushed in the opposite order to the fields, so a list in push order would give fl before fr
    // and fail.
    a1.Push(fl);
    a2.Push(fr);
    EXPECT_EQ(o.Connections(), (std::vector<Field*>{&fr, &fl}));
    a2.Pull();
    EXPECT_EQ(o.Connections(), (std::vector<Field*>{&fl}));

    // Removing the field at one end also removes it from the node at the other end.
    o.DisconnectField(Direction::Up);
    EXPECT_FALSE(o.Fields().contains(Direction::Up));
    EXPECT_TRUE(up.Fields().empty());
}

TEST(Field, ValidPlacement)
{
    // h: (0,1)-(3,1); v: (1,0)-(1,3) crosses it at (1,1); s: (3,1)-(3,3), length 2.
    Core::Game::Grid grid;
    // Adding the nodes creates the fields between them and records which ones cross, so none is
    // built by hand here.
    for (Point p : {Point(0, 1), Point(3, 1), Point(1, 0), Point(1, 3), Point(3, 3)})
        ASSERT_TRUE(grid.AddNode(std::make_unique<Node>(p, false)));
    Field& h = *grid.GetFieldAt({0, 1}, Direction::Right);
    Field& v = *grid.GetFieldAt({1, 0}, Direction::Up);
    Field& s = *grid.GetFieldAt({3, 1}, Direction::Up);
    ASSERT_TRUE(h.Overlap().contains(&v));
    // These take lengths 3 and 2 from h and s but are not laid; ValidPlacement is only asked
    // whether they could be.
    Arc three(h), two(s);

    struct Case
    {
        const char* what;
        bool crossingHoldsArc;
        bool fieldHoldsArc;
        const Arc* arc;
        bool expected;
    };
    const Case cases[] = {
        {"empty, uncrossed, same length", false, false, &three, true},
        {"another length", false, false, &two, false},
        {"the field holds an arc", false, true, &three, false},
        {"a crossing field holds an arc", true, false, &three, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // These arcs end with each pass while v and h live on and point to the arc they hold. Both
        // are pulled before the scope closes, which also empties the fields for the next case.
        Arc blocker(v), occupant(h);
        if (c.crossingHoldsArc)
            blocker.Push(v);
        if (c.fieldHoldsArc)
            occupant.Push(h);
        EXPECT_EQ(h.ValidPlacement(*c.arc), c.expected);
        blocker.Pull();
        occupant.Pull();
    }
    // s touches h only at the node (3,1): an arc in s does not block h.
    Arc inS(s);
    inS.Push(s);
    EXPECT_TRUE(h.ValidPlacement(three));
    inS.Pull();
}

TEST(Arc, LiesOrIsHeld)
{
    Node a({0, 0}, false), b({3, 0}, false), c({0, 3}, false);
    Field right(3, a, b), up(3, a, c);
    Arc arc(right);
    EXPECT_TRUE(arc.IsPulled()) << "a new arc is not laid down";
    EXPECT_EQ(arc.Length(), 3);
    EXPECT_EQ(right.Arc(), nullptr);
    EXPECT_EQ(arc.ToString(), "PULLED [3]");
    EXPECT_EQ(arc.GetHashCode(), 0);
    // A held arc has no place on the board, so asking for its position is an error, while its
    // length stays available.
    EXPECT_THROW(arc.Position(), std::logic_error);

    arc.Push(right);
    EXPECT_EQ(right.Arc(), &arc);
    EXPECT_EQ(arc.Field(), &right);
    // Still null after the first push, because it names the field an arc was last taken out of.
    EXPECT_EQ(arc.PrevField(), nullptr);
    EXPECT_EQ(arc.GetHashCode(), right.GetHashCode());
    EXPECT_EQ(arc.Direction(), Direction::Right);
    EXPECT_EQ(arc.Position(), Point(0, 0));
    EXPECT_EQ(arc.ConnectedPosition(), Point(3, 0));
    EXPECT_EQ(&arc.ParentNode(), &a);
    EXPECT_EQ(&arc.ConnectedNode(), &b);
    EXPECT_EQ(&arc.Root(Direction::Right), &b);
    EXPECT_EQ(arc.ToString(), "(0,0) -> (3,0) [3]");

    arc.Pull();
    EXPECT_TRUE(arc.IsPulled());
    EXPECT_EQ(arc.Direction(), Direction::None);
    EXPECT_EQ(arc.PrevField(), &right);
    EXPECT_EQ(right.Arc(), nullptr);
    EXPECT_EQ(arc.ToString(), "PULLED [3]");

    // Pushing a lying arc leaves its field first.
    arc.Push(right);
    arc.Push(up);
    EXPECT_EQ(right.Arc(), nullptr);
    EXPECT_EQ(up.Arc(), &arc);
    EXPECT_EQ(arc.PrevField(), &right);
}

TEST(Arc, EqualityFollowsTheField)
{
    Node a1({0, 0}, false), b1({3, 0}, false), a2({0, 0}, false), b2({3, 0}, false), c({0, 3}, false);
    Field f1(3, a1, b1), f2(3, a2, b2), up(3, a1, c);
    Arc x(f1), y(f2), z(up);
    x.Push(f1);
    y.Push(f2);
    z.Push(up);
    EXPECT_TRUE(x == y) << "arcs in equal fields";
    EXPECT_FALSE(x == z);
    // From here on the two operand orders give different results, so x == z and z == x cannot be
    // swapped in the checks below.
    z.Pull();
    EXPECT_FALSE(x == z) << "a lying arc never equals a held one";
    EXPECT_TRUE(z == x) << "a held arc equals every arc";
    EXPECT_FALSE(x.Equals(static_cast<const IBoardItem*>(nullptr)));
    EXPECT_FALSE(x.Equals(static_cast<const IBoardItem*>(&f1)));
}

TEST(BoardItems, ExactHashCodes)
{
    Node a({0, 0}, false), b({3, 0}, false), c({0, 1}, false), d({0, 4}, false), e({-1, 2}, false),
        f({1, 2}, false);
    Field right(3, a, b), up(3, c, d);
    Arc arc(right);
    struct Case
    {
        const IBoardItem* item;
        std::int32_t hash;
    };
    // Exact numbers are checked, not just agreement between equal items, so a changed formula
    // fails even if equal items still match. Negative x keeps the same rule: -397 ^ 2 is -399.
    const Case before[] = {{&a, 0}, {&e, -399}, {&f, 399}, {&right, 4}, {&up, 396}, {&arc, 0}};
    for (const Case& k : before)
    {
        SCOPED_TRACE(k.item->ToString());
        EXPECT_EQ(k.item->GetHashCode(), k.hash);
    }
    // The arc was made from right but is laid into up, and it takes the hash of the field it lies
    // in now.
    arc.Push(up);
    EXPECT_EQ(arc.GetHashCode(), 396) << "a lying arc hashes as its field";
}
