/*
 * Checks how a level record is filled from parsed YAML or from a serialised object, what a copy
 * shares with its source, and what a snapshot hands back. The first two tests follow the data
 * inwards, from text or LevelSer to Level; the last follows it outwards, from LevelPack to
 * LevelSer and LevelPackSer. Sharing of tutorials and texts is tested by comparing pointers, so
 * equal content in a second object would not pass.
 */
#include "LevelFixtures.h"
#include "core/builders/GameBoardBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Fixtures;
using ::testing::ElementsAreArray;

TEST(LevelRecord, SerialisedFormFillsDefaultsFromTheNodes)
{
    LevelPack pack = LevelParser::ParseLevelPack(R"(levels:
- {nodes: [[1, 1]], arcs: []}
- {nodes: [[1, 1]], arcs: []}
- name: Third
  nodes: [[5, 0], [0, 0], [0, 5]]
  arcs: [{parent: [0, 0], direction: Up}]
  tutorial: []
- name: Same ends
  nodes: [[0, 0], [3, 0]]
  arcs: []
  startNode: [3, 0]
  finalNode: [3, 0]
)");
    ASSERT_EQ(pack.Levels().size(), 4u);
    const Level& third = pack.Levels()[2];
    // The YAML gives no number, so the zero-based position counts: the third entry is 2.
    EXPECT_EQ(third.Number(), 2);
    // With no startNode or finalNode, the first and last nodes as listed are taken; sorting them
    // first would give (0, 0) as the start.
    EXPECT_EQ(third.StartNode(), Point(5, 0));
    EXPECT_EQ(third.FinalNode(), Point(0, 5));
    // An empty tutorial in the YAML stays an empty list, while a missing key gives null.
    ASSERT_NE(third.Tutorial(), nullptr);
    EXPECT_TRUE(third.Tutorial()->empty());
    EXPECT_EQ(pack.Levels()[0].Tutorial(), nullptr);
    EXPECT_EQ(pack.Levels()[0].Localization(), nullptr);
    // The record keeps what it is given; the board builder is the one to refuse it.
    EXPECT_EQ(pack.Levels()[3].StartNode(), pack.Levels()[3].FinalNode());
    EXPECT_EQ(Core::Builders::GameBoardBuilder::BuildBoard(pack.Levels()[3]), nullptr);
}

TEST(LevelRecord, SerialisedFormSharesTheTranslations)
{
    LevelSer ser;
    ser.SetNodes(std::vector<IntArray>{{0, 0}, {2, 0}});
    ser.SetArcs(std::vector<PointDirSer>{});
    ser.SetLocalization(Texts({{"fr", "Ponts"}}));
    Level level(ser, 7);
    EXPECT_EQ(level.Number(), 7);
    EXPECT_EQ(level.SharedLocalization(), ser.Localization());
    EXPECT_THAT(level.Nodes(), ElementsAreArray({Point{0, 0}, Point{2, 0}}));
}

TEST(LevelRecord, CopySharesListsAndCarriesEverything)
{
    LevelValues s;
    s.moves = 3;
    s.movesBestScore = 6;
    s.timeElapsed = 12.5;
    s.winCount = 2;
    s.startPull = Direction::Up;
    s.tutorial = std::vector<PointDir>{{{0, 0}, Direction::Right}};
    s.localization = Texts({{"fr", "Ponts"}});
    s.description = "text";
    s.number = 4;
    Level source = MakeLevel(s);
    Level copy(source);
    EXPECT_TRUE(copy == source);
    EXPECT_TRUE(copy.SharesListsWith(source));
    EXPECT_EQ(copy.Tutorial(), source.Tutorial());
    EXPECT_EQ(copy.Localization(), source.Localization());

    // The setters change the copy only.
    copy.SetWinCount(9);
    copy.SetMovesBestScore(1);
    EXPECT_EQ(source.WinCount(), 2);
    EXPECT_EQ(source.MovesBestScore(), 6);
    EXPECT_FALSE(copy == source);
}

TEST(LevelRecord, SnapshotIsFreshButSharesHeaderAndTexts)
{
    LevelValues s;
    s.localization = Texts({{"fr", "Ponts"}});
    LevelPack pack = PackOf({MakeLevel(s)}, 0);
    LevelSer ser = LevelSer::Create(pack.Levels()[0]);
    // ASSERT rather than EXPECT, because the two values are dereferenced next.
    ASSERT_TRUE(ser.StartNode() && ser.FinalNode());
    EXPECT_EQ(*ser.StartNode(), (IntArray{0, 0}));
    EXPECT_EQ(*ser.FinalNode(), (IntArray{2, 2}));
    EXPECT_FALSE(ser.Tutorial());
    EXPECT_EQ(ser.Localization(), pack.Levels()[0].SharedLocalization());
    LevelPackSer packSer = LevelPackSer::Create(pack);
    EXPECT_EQ(packSer.Info(), pack.SharedPackInfo());
    EXPECT_EQ(packSer.Localization(), pack.SharedLocalization());
}
