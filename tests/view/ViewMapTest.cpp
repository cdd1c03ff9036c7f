/*
 * Checks the two maps that find arc and field views by grid point and direction. Each view is
 * registered once per end, so counts and listings are per registration, not per view. The arc map
 * also hands out live groups of the arcs at a point, and much of the testing is about how these
 * groups stay in step with the registrations through adding, removing, clearing and copying.
 * Made-up addresses stand in for the views, so results are compared as pointers and must not be
 * dereferenced.
 */
#include "view/data/ArcViewMap.h"
#include "view/data/FieldViewMap.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Core::Data::Direction;
using Core::Data::Point;
using Core::Data::PointDir;
using View::Data::ArcViewMap;
using View::Data::FieldViewMap;
using View::Items::ArcView;
using View::Items::FieldView;

namespace
{

// The maps never look inside the views they hold: distinct addresses, never followed, stand for
// distinct views.
template <typename T> T* Token(std::size_t index)
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a made-up address that is compared, never followed
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(0x10000u + 0x40u * index));
}

// Index 0 gives 0x10000 and each further index adds 0x40, so no token used here equals nullptr.
// The board below takes 0 to 2; higher indices mark views it does not hold.
ArcView* A(std::size_t index)
{
    return Token<ArcView>(index);
}

// F(0) and A(0) share an address but differ in type, and no map holds both kinds.
FieldView* F(std::size_t index)
{
    return Token<FieldView>(index);
}

// A board row: arc 0 joins (0,0) and (2,0); arc 1 joins (2,0) and (2,3); arc 2 joins (2,3) and
// (5,3). Each under both ends, as the spawner registers them.
void AddBoard(ArcViewMap& map)
{
    // Six registrations at four points result, with two each at (2,0) and (2,3). The counts
    // expected in the tests below come from this.
    map.Add(Point(0, 0), Direction::Right, A(0));
    map.Add(Point(2, 0), Direction::Left, A(0));
    map.Add(Point(2, 0), Direction::Up, A(1));
    map.Add(Point(2, 3), Direction::Down, A(1));
    map.Add(Point(2, 3), Direction::Right, A(2));
    map.Add(Point(5, 3), Direction::Left, A(2));
}

struct LookupCase
{
    std::string name;
    Point pos;
    Direction dir;
    // The index of the arc expected at this key, or empty when every lookup has to miss.
    std::optional<std::size_t> arc;
};

class ArcViewMapLookup : public testing::TestWithParam<LookupCase>
{
};

TEST_P(ArcViewMapLookup, EveryWayOfAskingAgrees)
{
    const LookupCase& c = GetParam();
    ArcViewMap map;
    AddBoard(map);

    // Starts as a view that is not on the board, so a miss only passes if TryGetArc really writes
    // nullptr over it.
    ArcView* found = A(15);
    EXPECT_EQ(map.TryGetArc(c.pos, c.dir, found), c.arc.has_value());
    EXPECT_EQ(map.ContainsArc(c.pos, c.dir), c.arc.has_value());
    // Asking for the group of an unknown point creates an empty one, which is why the two plain
    // lookups come first. The indexing below then also has to miss while such a group exists.
    const auto& group = map.GetArcs(c.pos);
    EXPECT_EQ(group.contains(c.dir), c.arc.has_value());
    if (c.arc)
    {
        EXPECT_EQ(found, A(*c.arc));
        EXPECT_EQ(map[PointDir(c.pos, c.dir)], A(*c.arc));
        EXPECT_EQ(group[c.dir], A(*c.arc));
    }
    else
    {
        EXPECT_EQ(found, nullptr);
        // The result is dropped through the cast, since only the exception matters: a missing key
        // throws here, where TryGetArc reports false.
        EXPECT_THROW(static_cast<void>(map[PointDir(c.pos, c.dir)]), std::out_of_range);
        EXPECT_THROW(static_cast<void>(group.at(c.dir)), std::out_of_range);
    }
}

// Only the ends are keys: (1,0) lies on the line of arc 0 and still finds nothing. Direction::None
// and a far negative point are ordinary misses too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcViewMapLookup,
    testing::Values(LookupCase{"FirstEnd", Point(0, 0), Direction::Right, 0},
                    LookupCase{"SecondEnd", Point(2, 0), Direction::Left, 0},
                    LookupCase{"ANodeWithTwoArcs", Point(2, 0), Direction::Up, 1},
                    LookupCase{"TheFarEndOfTheLast", Point(5, 3), Direction::Left, 2},
                    LookupCase{"TheWrongWayAtAnEnd", Point(0, 0), Direction::Left, std::nullopt},
                    LookupCase{"TheOtherEndsDirection", Point(0, 0), Direction::Up, std::nullopt},
                    LookupCase{"BetweenTwoEnds", Point(1, 0), Direction::Right, std::nullopt},
                    LookupCase{"NoDirection", Point(2, 3), Direction::None, std::nullopt},
                    LookupCase{"FarAway", Point(-100000, 7), Direction::Down, std::nullopt}),
    [](const testing::TestParamInfo<LookupCase>& param) { return param.param.name; });

TEST(ArcViewMap, HoldsEachArcUnderBothEnds)
{
    ArcViewMap map;
    const Point p(1, 1);
    const Point q(4, 1);
    map.Add(p, Direction::Right, A(0));
    map.Add(q, Direction::Left, A(0));

    // The same arc is listed twice, once for each end, because the listing does not merge
    // duplicates.
    EXPECT_EQ(map.Arcs(), (std::vector<ArcView*>{A(0), A(0)}));
    const auto& atP = map.GetArcs(p);
    ASSERT_EQ(atP.size(), 1u);
    EXPECT_EQ(atP.begin()->first, Direction::Right);
    EXPECT_EQ(atP.begin()->second, A(0));
    const auto& atQ = map.GetArcs(q);
    ASSERT_EQ(atQ.size(), 1u);
    EXPECT_EQ(atQ.at(Direction::Left), A(0));

    // Each end is removed on its own; taking away one does not unregister the other.
    EXPECT_TRUE(map.Remove(p, Direction::Right));
    EXPECT_TRUE(map.Remove(q, Direction::Left));
    EXPECT_FALSE(map.ContainsArc(p, Direction::Right));
    EXPECT_TRUE(map.Arcs().empty());
    // The groups are emptied, not dropped: the references handed out earlier still show them.
    EXPECT_TRUE(atP.empty());
    EXPECT_TRUE(map.GetArcs(p).empty());
    // The same address shows that the group is the very object handed out before, not a new empty
    // one. Both points therefore still count although no arc is left.
    EXPECT_EQ(&map.GetArcs(p), &atP);
    EXPECT_EQ(map.PositionCount(), 2u);
}

TEST(ArcViewMap, AGroupAskedForBeforeItsArcsShowsThemLater)
{
    ArcViewMap map;
    const Point r(3, 3);
    // This reference is held while AddBoard brings in four more points, so the groups must not
    // move in memory when the map grows.
    const auto& group = map.GetArcs(r);
    EXPECT_TRUE(group.empty());
    EXPECT_EQ(map.PositionCount(), 1u);
    EXPECT_EQ(map.Count(), 0u);

    AddBoard(map);
    map.Add(r, Direction::Down, A(5));
    EXPECT_EQ(group.size(), 1u);
    EXPECT_EQ(group[Direction::Down], A(5));

    // Clear drops the groups themselves, unlike Remove, so the position count falls to 0. The
    // reference taken above is not read after this.
    map.Clear();
    EXPECT_EQ(map.PositionCount(), 0u);
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_FALSE(map.ContainsArc(Point(0, 0), Direction::Right));
}

TEST(ArcViewMap, RemovingWhatIsNotThereChangesNothing)
{
    ArcViewMap map;
    // Unlike GetArcs, a failed Remove leaves no empty group behind at the unknown point.
    EXPECT_FALSE(map.Remove(Point(7, 7), Direction::Up));
    EXPECT_EQ(map.PositionCount(), 0u);

    AddBoard(map);
    // A known position, an unknown direction.
    EXPECT_FALSE(map.Remove(Point(2, 0), Direction::Down));
    EXPECT_EQ(map.Count(), 6u);
    EXPECT_EQ(map.GetArcs(Point(2, 0)).size(), 2u);
}

TEST(ArcViewMap, ATakenKeyIsRefusedAndNothingIsRegistered)
{
    ArcViewMap map;
    AddBoard(map);
    // The refusal must come before either the registrations or the group change; otherwise the two
    // would disagree about (2,0) afterwards.
    EXPECT_THROW(map.Add(Point(2, 0), Direction::Up, A(9)), std::invalid_argument);

    EXPECT_EQ(map.Count(), 6u);
    EXPECT_EQ(map[PointDir(Point(2, 0), Direction::Up)], A(1));
    EXPECT_EQ(map.GetArcs(Point(2, 0)).at(Direction::Up), A(1));
    EXPECT_EQ(map.GetArcs(Point(2, 0)).size(), 2u);
}

TEST(ArcViewMap, ArcsKeepTheOrderOfRegistrationThroughRemovals)
{
    ArcViewMap map;
    AddBoard(map);
    map.Remove(Point(2, 0), Direction::Up);
    map.Remove(Point(2, 3), Direction::Down);
    // (0,0) already has a group, yet the new arc goes to the end of the listing: the order follows
    // registration, not position. Both entries of arc 1 vanish without disturbing their
    // neighbours.
    map.Add(Point(0, 0), Direction::Up, A(3));

    EXPECT_EQ(map.Arcs(), (std::vector<ArcView*>{A(0), A(0), A(2), A(2), A(3)}));
}

TEST(ArcViewMap, ResetCopiesTheRegistrationsAndStaysApart)
{
    ArcViewMap source;
    AddBoard(source);
    static_cast<void>(source.GetArcs(Point(9, 9))); // an empty group: no registration to copy

    ArcViewMap copy;
    // An entry the source lacks, to show that Reset replaces the contents and does not merge into
    // them.
    copy.Add(Point(8, 8), Direction::Up, A(7));
    copy.Reset(source);
    EXPECT_EQ(copy.Arcs(), source.Arcs());
    EXPECT_FALSE(copy.ContainsArc(Point(8, 8), Direction::Up));
    EXPECT_EQ(copy.GetArcs(Point(2, 0)).size(), 2u);
    // The source has five groups by now, counting the empty one at (9,9), but only the four points
    // with registrations are carried over.
    EXPECT_EQ(copy.PositionCount(), 4u);

    // A move played on the copy leaves the source as it was.
    copy.Remove(Point(0, 0), Direction::Right);
    copy.Remove(Point(2, 0), Direction::Left);
    EXPECT_TRUE(source.ContainsArc(Point(0, 0), Direction::Right));
    EXPECT_EQ(source.GetArcs(Point(2, 0)).size(), 2u);

    // Resetting a map from itself must keep its contents: clearing first and copying afterwards
    // would lose the four registrations left after the two removals.
    copy.Reset(copy);
    EXPECT_EQ(copy.Count(), 4u);

    ArcViewMap empty;
    copy.Reset(empty);
    EXPECT_EQ(copy.Count(), 0u);
    EXPECT_TRUE(copy.Arcs().empty());
    EXPECT_EQ(copy.PositionCount(), 0u);
}

TEST(FieldViewMap, HoldsEachFieldUnderBothEndsAndFindsItFromEither)
{
    FieldViewMap map;
    map.Add(Point(0, 0), Direction::Up, F(0));
    map.Add(Point(0, 2), Direction::Down, F(0));
    map.Add(Point(0, 0), Direction::Right, F(1));
    map.Add(Point(3, 0), Direction::Left, F(1));

    EXPECT_EQ(map.Fields(), (std::vector<FieldView*>{F(0), F(0), F(1), F(1)}));
    FieldView* found = nullptr;
    EXPECT_TRUE(map.TryGetField(Point(0, 2), Direction::Down, found));
    EXPECT_EQ(found, F(0));
    EXPECT_EQ(map[PointDir(Point(3, 0), Direction::Left)], F(1));

    // found still holds F(0) from the successful lookup, so the miss has to overwrite it. Only
    // Down is registered at (0,2).
    EXPECT_FALSE(map.TryGetField(Point(0, 2), Direction::Up, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_THROW(static_cast<void>(map[PointDir(Point(1, 0), Direction::Right)]), std::out_of_range);

    // A taken key throws and keeps its first view, as in the arc map, and the count stays at two
    // fields times two ends.
    EXPECT_THROW(map.Add(Point(0, 0), Direction::Up, F(2)), std::invalid_argument);
    EXPECT_EQ(map[PointDir(Point(0, 0), Direction::Up)], F(0));
    EXPECT_EQ(map.Count(), 4u);

    map.Clear();
    EXPECT_TRUE(map.Fields().empty());
    EXPECT_FALSE(map.TryGetField(Point(0, 0), Direction::Up, found));
}

TEST(FieldViewMap, ResetCopiesTheRegistrationsAndStaysApart)
{
    FieldViewMap source;
    source.Add(Point(0, 0), Direction::Up, F(0));
    source.Add(Point(0, 2), Direction::Down, F(0));

    FieldViewMap copy;
    copy.Add(Point(5, 5), Direction::Left, F(4));
    copy.Reset(source);
    EXPECT_EQ(copy.Fields(), source.Fields());
    FieldView* found = nullptr;
    EXPECT_FALSE(copy.TryGetField(Point(5, 5), Direction::Left, found));

    // The same key was added before the Reset, and a taken key would throw, so this succeeds only
    // because Reset dropped it. The source keeps its two entries.
    copy.Add(Point(5, 5), Direction::Left, F(4));
    EXPECT_EQ(source.Count(), 2u);

    // Two copied registrations and the one just added survive a reset from the map itself.
    copy.Reset(copy);
    EXPECT_EQ(copy.Count(), 3u);
    FieldViewMap empty;
    copy.Reset(empty);
    EXPECT_EQ(copy.Count(), 0u);
}

} // namespace
