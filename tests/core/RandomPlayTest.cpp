#include "TestLevels.h"
#include "core/game/Puzzle.h"

#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <random>
#include <vector>

using namespace Core;
using namespace TestLevels;

namespace
{

// Connectivity worked out afresh from the lying arcs, to compare the island set against.
class UnionFind
{
public:
    explicit UnionFind(std::size_t n) : _parent(n)
    {
        std::iota(_parent.begin(), _parent.end(), std::size_t{0});
    }
    std::size_t Root(std::size_t i) { return _parent[i] == i ? i : _parent[i] = Root(_parent[i]); }
    void Join(std::size_t a, std::size_t b) { _parent[Root(a)] = Root(b); }

private:
    std::vector<std::size_t> _parent;
};

void ExpectConsistent(const Game::Puzzle& puzzle, bool afterMove = true)
{
    const Game::GameBoard& board = puzzle.Board();
    std::map<const Items::Node*, std::size_t> index;
    for (const Items::Node* n : board.Nodes())
        index.emplace(n, index.size());
    UnionFind model(index.size());
    std::size_t lying = 0;
    for (const Items::Arc* arc : board.AllArcs())
    {
        if (arc->IsPulled())
        {
            EXPECT_EQ(arc, puzzle.PulledArc()) << "only the held arc lies in no field";
            EXPECT_FALSE(board.Arcs().contains(const_cast<Items::Arc*>(arc)));
            continue;
        }
        ++lying;
        EXPECT_EQ(arc->Field()->Arc(), arc);
        EXPECT_TRUE(board.Arcs().contains(const_cast<Items::Arc*>(arc)));
        for (const Items::Field* crossing : arc->Field()->Overlap())
            EXPECT_FALSE(crossing->HasArc()) << "arcs never cross";
        model.Join(index[&arc->ParentNode()], index[&arc->ConnectedNode()]);
    }
    EXPECT_EQ(board.Arcs().size(), lying);
    for (const Items::Node* a : board.Nodes())
    {
        const Data::Island& island = board.IslandSet().Get(*a);
        EXPECT_TRUE(island.Contains(*a));
        for (const Items::Node* b : board.Nodes())
        {
            bool together = model.Root(index[a]) == model.Root(index[b]);
            ASSERT_EQ(board.IsConnected(*a, *b), together) << a->ToString() << " " << b->ToString();
            EXPECT_EQ(island.Contains(*b), together);
        }
    }
    ExpectPartitions(puzzle, afterMove);
    if (!puzzle.IsPulled())
        return;
    // With an arc held, the player's island was just rebuilt by the pull's split, so it knows
    // every field of its nodes: the push fields drawn from it are complete.
    const Data::Island& player = puzzle.PlayerState().PlayerIsland();
    std::size_t known = 0;
    for (const Items::Field* f : board.Fields())
        if (player.Contains(f->ParentNode()) || player.Contains(f->ConnectedNode()))
            ++known;
    EXPECT_EQ(std::ranges::distance(player.Inskirts()) + std::ranges::distance(player.Outskirts()),
              static_cast<std::ptrdiff_t>(known));
}

} // namespace

TEST(RandomPlay, IslandsAlwaysMatchTheArcs)
{
    for (unsigned seed = 1; seed <= 8; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Nodes on a 7 x 7 box, placed in random order; those the rules refuse are left out.
        const std::vector<Point> nodes = RandomNodes(random, 7, 22);
        // Arcs in random fields, keeping those the level accepts.
        auto empty = MustBuild(MakeLevel(nodes, {}, nodes.front(), {99, 99}));
        std::vector<PointDir> arcs;
        for (const Items::Field* f : empty->Fields())
        {
            if (random() % 2 == 0)
                continue;
            std::vector<PointDir> trial = arcs;
            trial.push_back(random() % 2 == 0 ? f->PointDir() : f->ConnectedPointDir());
            if (Builders::GameBoardBuilder::BuildBoard(MakeLevel(nodes, trial, nodes.front(), {99, 99})) !=
                nullptr)
                arcs = trial;
        }
        ASSERT_FALSE(arcs.empty());
        Game::Puzzle puzzle(MustBuild(MakeLevel(nodes, arcs, nodes.front(), nodes.back())));
        ExpectConsistent(puzzle, false);

        int moves = 0;
        for (int step = 0; step < 200; ++step)
        {
            if (!puzzle.IsPulled())
            {
                std::vector<Game::Puzzle::PullOption> options = puzzle.PullOptions();
                if (options.empty())
                    break;
                const Game::Puzzle::PullOption& o = options[random() % options.size()];
                ASSERT_TRUE(puzzle.PullArc(o.arc, o.direction));
            }
            else
            {
                // The arc's old field is always among the push fields.
                const Items::FieldSet& options = puzzle.PushOptions();
                ASSERT_TRUE(options.contains(puzzle.PulledArc()->PrevField()));
                // Taken before the push, which refills the set.
                Items::Field* target = *options.nth(random() % options.size());
                ASSERT_TRUE(puzzle.PushArc(target));
                ++moves;
            }
            ExpectConsistent(puzzle);
            ASSERT_EQ(puzzle.NumMoves(), moves);
        }
    }
}
