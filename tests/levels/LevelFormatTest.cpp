/*
 * Pins down the YAML form of level packs, both as written and as read. Packs built from the
 * fixtures are written, checked for their keys and for pieces of text, read back and compared with
 * the pack they came from. Hand-written documents then show which spellings and omissions the
 * reader accepts, and broken ones must end in a LevelFormatError whose message contains the
 * expected words. The last test reads a large pack that stays within the reader's limits.
 */
#include "LevelFixtures.h"
#include "core/game/LevelFormatError.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <yaml-cpp/yaml.h>

using namespace Fixtures;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using namespace std::string_literals;

namespace
{

// The keys of the first level mapping of a written document, in the order written.
std::vector<std::string> LevelKeys(const std::string& text)
{
    std::vector<std::string> keys;
    // yaml-cpp iterates a loaded mapping in document order, which is what lets the tests check the
    // order of the keys as well as their presence.
    YAML::Node level = YAML::Load(text)["levels"][0];
    for (auto it = level.begin(); it != level.end(); ++it)
        keys.push_back(it->first.as<std::string>());
    return keys;
}

// One record and what its written form must show. The keys are the level's complete list in order,
// so a default written by mistake fails as an extra key; the fragments may stand anywhere in the
// text, and an empty list of them asks for nothing.
struct RoundTripCase
{
    const char* what;
    LevelValues values;
    std::vector<std::string> keys;
    std::vector<std::string> fragments;
};

// What is written for a record with nothing but a name and a layout. The start and final node are
// written although they equal the first and last node here, from which the reader could take them.
const std::vector<std::string> BareKeys{"name", "nodes", "arcs", "startNode", "finalNode"};

std::vector<RoundTripCase> RoundTripCases()
{
    std::vector<RoundTripCase> cases;
    cases.push_back({"defaults only", {}, BareKeys, {}});
    {
        LevelValues s;
        s.description = "Pull first";
        cases.push_back({"with a description",
                         s,
                         {"name", "description", "nodes", "arcs", "startNode", "finalNode"},
                         {}});
    }
    {
        LevelValues s;
        // The two ends of the 64-bit range must come through as exact integers; a detour through
        // double would lose the last digits of the maximum. The description stays empty in this
        // record, which is why its key is missing from the list.
        s.moves = std::numeric_limits<std::int64_t>::max();
        s.movesBestScore = 4;
        s.timeElapsed = 0.1;
        s.winCount = std::numeric_limits<std::int64_t>::min();
        s.startPull = Direction::Left;
        s.tutorial = std::vector<PointDir>{{{2, 0}, Direction::Right}, {{2, 0}, Direction::Up}};
        s.localization = Texts({{"fr", "Ponts"}, {"de", "Brücken"}});
        cases.push_back({"every property set",
                         s,
                         {"name", "moves", "movesBestScore", "timeElapsed", "winCount", "nodes", "arcs",
                          "startNode", "finalNode", "startPull", "tutorial", "localization"},
                         {"moves: 9223372036854775807", "winCount: -9223372036854775808",
                          "timeElapsed: 0.1\n", "startPull: Left"}});
    }
    {
        LevelValues s;
        // A tutorial with no steps differs from no tutorial, so its key is written, unlike that of
        // the unset one in the default record. Arcs are written even when empty, because the
        // reader refuses a level without them.
        s.tutorial = std::vector<PointDir>{};
        s.arcs = {};
        cases.push_back({"empty lists are written",
                         s,
                         {"name", "nodes", "arcs", "startNode", "finalNode", "tutorial"},
                         {"tutorial: []", "arcs: []"}});
    }
    {
        LevelValues s;
        // With no nodes the reader has no first or last node to fall back on, so this record reads
        // back only because startNode and finalNode are written out.
        s.nodes = {};
        cases.push_back({"no nodes", s, BareKeys, {"nodes: []"}});
    }
    {
        LevelValues s;
        s.timeElapsed = 41.25;
        // Zero is the count that is left out. A negative one is not a default, so it is written
        // and must be read again.
        s.moves = -3;
        cases.push_back({"time in shortest form",
                         s,
                         {"name", "moves", "timeElapsed", "nodes", "arcs", "startNode", "finalNode"},
                         {"timeElapsed: 41.25\n", "moves: -3"}});
    }
    // A third needs its full run of digits, 5e-324 is the smallest positive double and
    // 1.7976931348623157e308 the largest. No fragments are given, as the comparison of the packs
    // after reading does the checking.
    for (double t : {1.0 / 3.0, 5e-324, 1.7976931348623157e308, 123456789.125, -2.5})
    {
        LevelValues s;
        s.timeElapsed = t;
        cases.push_back({"time reads back exactly",
                         s,
                         {"name", "timeElapsed", "nodes", "arcs", "startNode", "finalNode"},
                         {}});
    }
    {
        LevelValues s;
        // YAML spells infinity .inf; the plain inf that std::to_chars gives would be an ordinary
        // text to a YAML reader.
        s.timeElapsed = std::numeric_limits<double>::infinity();
        cases.push_back({"infinite time",
                         s,
                         {"name", "timeElapsed", "nodes", "arcs", "startNode", "finalNode"},
                         {"timeElapsed: .inf"}});
    }
    // Texts that would read back as other types, or need quoting for other reasons.
    for (std::string name : {"123"s,
                             "1.0"s,
                             "true"s,
                             "no"s,
                             "~"s,
                             "null"s,
                             "0x1F"s,
                             ".nan"s,
                             " padded "s,
                             "a: b"s,
                             "#hash"s,
                             "- dash"s,
                             "line\nbreak"s,
                             "Carré \"quoted\""s,
                             "[not, a, list]"s,
                             "{}"s,
                             "*alias"s,
                             "&anchor"s,
                             "tab\there"s,
                             "bell\x07"s,
                             "nul\x00"s,
                             "line\u2028separator"s,
                             "\uFEFFmark"s,
                             "next\u0085line"s,
                             "..."s,
                             "---"s,
                             "ends:"s,
                             "a #b"s,
                             "%directive"s,
                             "`tick"s,
                             "back\\slash"s,
                             "Brücken"s,
                             "   "s})
    {
        LevelValues s;
        s.name = name;
        // Each awkward text is tried as a name and as a translated title. The key "no" is itself a
        // word that some YAML readers take for a boolean, and the other two entries cover an empty
        // key and an empty value.
        s.localization = Texts({{"no", name}, {"", "empty key"}, {"empty", ""}});
        cases.push_back({"text that needs quoting",
                         s,
                         {"name", "nodes", "arcs", "startNode", "finalNode", "localization"},
                         {}});
    }
    {
        LevelValues s;
        // YAML limits a key written in the plain "key: value" form to 1024 characters. A key of
        // 3000 therefore needs the explicit form with a leading question mark, which the fragment
        // looks for.
        s.localization = Texts(
            {{std::string(3000, 'k'), "a language name longer than a simple key may be"}, {"fr", "Ponts"}});
        cases.push_back({"a very long key",
                         s,
                         {"name", "nodes", "arcs", "startNode", "finalNode", "localization"},
                         {"? kkk"}});
    }
    {
        LevelValues s;
        // An empty map is not the same as no map, so the key is written with {}. The two leading
        // spaces in the fragment tie it to the level's own localization, since the pack's key of
        // the same name starts at the margin.
        s.localization = Texts({});
        cases.push_back({"no translated titles, but a map of them",
                         s,
                         {"name", "nodes", "arcs", "startNode", "finalNode", "localization"},
                         {"  localization: {}\n"}});
    }
    return cases;
}

} // namespace

TEST(LevelFormat, RecordsRoundTripWithDefaultsLeftOut)
{
    for (const RoundTripCase& c : RoundTripCases())
    {
        SCOPED_TRACE(std::string(c.what) + " / " + c.values.name);
        // The same record twice puts a second list item right after the first, so a value that ran
        // on past its own level would spoil the reading of the next one.
        LevelPack pack = PackOf({MakeLevel(c.values), MakeLevel(c.values)});
        std::string text = Write(pack);
        SCOPED_TRACE(text);
        // Compares the full list in order, so a missing, extra or misplaced key fails. Only the
        // first level is looked at, which is enough as both are alike.
        EXPECT_THAT(LevelKeys(text), ElementsAreArray(c.keys));
        for (const std::string& fragment : c.fragments)
            EXPECT_THAT(text, HasSubstr(fragment));
        LevelPack again = LevelParser::ParseLevelPack(text);
        EXPECT_TRUE(again == pack);
        // Writing what was read gives the same text.
        EXPECT_EQ(Write(again), text);
    }
}

// NaN is unequal even to itself, so a comparison of values can't show that it came back. The time
// is therefore tested on its own with isnan rather than as a row of the round-trip table.
TEST(LevelFormat, NanTimeRoundTrips)
{
    LevelValues s;
    s.timeElapsed = std::nan("");
    LevelPack again = LevelParser::ParseLevelPack(Write(PackOf({MakeLevel(s)})));
    EXPECT_TRUE(std::isnan(again.Levels()[0].TimeElapsed()));
}

TEST(LevelFormat, PackHeaderAndTextsRoundTrip)
{
    LevelPackSer ser;
    auto info = std::make_shared<LevelPackInfo>();
    info->SetTitle("Starter");
    info->SetVersion("1.0");
    info->SetAvailableLanguages({"default", "fr"});
    ser.SetInfo(info);
    ser.SetCurrentLevel(1);
    ser.SetCurrentLanguage("fr");
    // Indexing creates a language on first use, so the bare ["default"] below adds one with no
    // texts. It must come back as an empty map and not disappear, as the last check of this test
    // asks.
    auto texts = std::make_shared<PackLocalization>();
    (*texts)["fr"]["music"] = "musique";
    (*texts)["fr"]["sfx"] = "effets";
    (*texts)["default"];
    ser.SetLocalization(texts);
    ser.SetLevels(std::vector<LevelSer>{LevelSer::Create(MakeLevel({}))});
    LevelPack pack(ser);
    std::string text = Write(pack);
    SCOPED_TRACE(text);
    // The version is a text and must not read back as a number elsewhere.
    EXPECT_THAT(text, HasSubstr("version: \"1.0\""));
    // Neither the pack information nor the level has a description here, so the word may not
    // appear anywhere in the document.
    EXPECT_THAT(text, ::testing::Not(HasSubstr("description")));
    // The top-level keys are listed in document order, with the levels last, after the header and
    // the pack's texts.
    YAML::Node root = YAML::Load(text);
    std::vector<std::string> keys;
    for (auto it = root.begin(); it != root.end(); ++it)
        keys.push_back(it->first.as<std::string>());
    EXPECT_THAT(keys,
                ElementsAreArray({"info", "currentLevel", "currentLanguage", "localization", "levels"}));

    LevelPack again = LevelParser::ParseLevelPack(text);
    EXPECT_TRUE(again == pack);
    // Stops the test on null, because the next line dereferences the pointer.
    ASSERT_NE(again.PackInfo(), nullptr);
    EXPECT_EQ(again.PackInfo()->Version(), "1.0");
    ASSERT_NE(again.Localization(), nullptr);
    EXPECT_EQ(again.Localization()->at("fr").at("sfx"), "effets");
    EXPECT_TRUE(again.Localization()->at("default").empty());
}

TEST(LevelFormat, CurrentLevelZeroAndEmptyPackAreLeftOutOrWritten)
{
    EXPECT_THAT(Write(PackOf({MakeLevel({})}, 0)), ::testing::Not(HasSubstr("currentLevel")));
    // The index is written as given, even though 3 lies beyond this pack's single level; only 0 is
    // left out.
    EXPECT_THAT(Write(PackOf({MakeLevel({})}, 3)), HasSubstr("currentLevel: 3"));
    // An empty pack must still write its levels key, since the reader rejects a document without
    // one with "the pack has no levels".
    std::string empty = Write(PackOf({}));
    EXPECT_THAT(empty, HasSubstr("levels: []"));
    EXPECT_TRUE(LevelParser::ParseLevelPack(empty).Levels().empty());
}

TEST(LevelFormat, ExampleTwoLevelPackParses)
{
    // Uses the compact forms a person might type, such as points in brackets and an unquoted
    // version, which the writer replaces with its own layout further down.
    const char* text = R"(info:
  title: Starter
  description: First steps
  version: 1.0
  availableLanguages:
  - default
  - fr
currentLevel: 1
currentLanguage: default
localization:
  fr:
    music: musique
    sfx: effets
levels:
- name: Bridges
  nodes:
  - [0, 0]
  - [2, 0]
  - [2, 2]
  arcs:
  - parent: [0, 0]
    direction: Right
  startNode: [0, 0]
  finalNode: [2, 2]
  tutorial:
  - parent: [2, 0]
    direction: Right
  - parent: [2, 0]
    direction: Up
  localization:
    fr: Ponts
- name: Turn
  description: Pull first
  moves: 1
  movesBestScore: 4
  timeElapsed: 41.25
  winCount: 1
  nodes:
  - [0, 0]
  - [0, 3]
  - [3, 3]
  - [3, 0]
  arcs:
  - parent: [0, 0]
    direction: Right
  startNode: [3, 0]
  finalNode: [3, 3]
  startPull: Right
)";
    LevelPack pack = LevelParser::ParseLevelPack(text);
    ASSERT_NE(pack.PackInfo(), nullptr);
    EXPECT_EQ(pack.PackInfo()->Title(), "Starter");
    EXPECT_EQ(pack.PackInfo()->Description(), "First steps");
    // The document has a bare 1.0, which must be kept as the text it is; taken as a number it
    // could come back as "1".
    EXPECT_EQ(pack.PackInfo()->Version(), "1.0");
    ASSERT_NE(pack.PackInfo()->AvailableLanguages(), nullptr);
    EXPECT_THAT(*pack.PackInfo()->AvailableLanguages(), ElementsAreArray({"default", "fr"}));
    EXPECT_EQ(pack.CurrentLevelNum(), 1);
    EXPECT_EQ(pack.CurrentLanguage(), "default");
    EXPECT_EQ(pack.Localization()->at("fr").at("music"), "musique");
    ASSERT_EQ(pack.Levels().size(), 2u);

    const Level& bridges = pack.Levels()[0];
    EXPECT_EQ(bridges.Name(), "Bridges");
    EXPECT_EQ(bridges.Description(), "");
    // The document holds no level numbers. They come from the position in the list, counted from
    // 0, so Turn below gets 1.
    EXPECT_EQ(bridges.Number(), 0);
    EXPECT_THAT(bridges.Nodes(), ElementsAreArray({Point{0, 0}, Point{2, 0}, Point{2, 2}}));
    EXPECT_THAT(bridges.Arcs(), ElementsAreArray({PointDir{{0, 0}, Direction::Right}}));
    // A level without startPull reads as None, the same value for which the writer leaves the key
    // out.
    EXPECT_EQ(bridges.StartPull(), Direction::None);
    ASSERT_NE(bridges.Tutorial(), nullptr);
    EXPECT_THAT(*bridges.Tutorial(),
                ElementsAreArray({PointDir{{2, 0}, Direction::Right}, PointDir{{2, 0}, Direction::Up}}));
    EXPECT_EQ(bridges.Localization()->at("fr"), "Ponts");

    const Level& turn = pack.Levels()[1];
    EXPECT_EQ(turn.Number(), 1);
    EXPECT_EQ(turn.Description(), "Pull first");
    EXPECT_EQ(turn.Moves(), 1);
    EXPECT_EQ(turn.MovesBestScore(), 4);
    EXPECT_EQ(turn.TimeElapsed(), 41.25);
    EXPECT_EQ(turn.WinCount(), 1);
    // Written start and final nodes win over the fallback: the node list runs from (0, 0) to (3,
    // 0), yet the start is (3, 0) and the final node is the third entry, (3, 3).
    EXPECT_EQ(turn.StartNode(), Point(3, 0));
    EXPECT_EQ(turn.FinalNode(), Point(3, 3));
    EXPECT_EQ(turn.StartPull(), Direction::Right);
    // Missing optional parts stay null and do not turn into empty lists or maps, which the writer
    // would put in the document.
    EXPECT_EQ(turn.Tutorial(), nullptr);
    EXPECT_EQ(turn.Localization(), nullptr);

    // Written again in the game's own layout, it reads back the same.
    std::string written = Write(pack);
    // Checks the content before the exact layout below, so a failure shows whether data was lost
    // or only the spelling changed.
    EXPECT_TRUE(LevelParser::ParseLevelPack(written) == pack);
    // The whole document: keys in their order, defaults left out, lists and mappings in block
    // form with a sequence at its key's indentation, points one number per line, a text that
    // would read as a number quoted.
    EXPECT_EQ(written, R"(info:
  title: Starter
  description: First steps
  version: "1.0"
  availableLanguages:
  - default
  - fr
currentLevel: 1
currentLanguage: default
localization:
  fr:
    music: musique
    sfx: effets
levels:
- name: Bridges
  nodes:
  - - 0
    - 0
  - - 2
    - 0
  - - 2
    - 2
  arcs:
  - parent:
    - 0
    - 0
    direction: Right
  startNode:
  - 0
  - 0
  finalNode:
  - 2
  - 2
  tutorial:
  - parent:
    - 2
    - 0
    direction: Right
  - parent:
    - 2
    - 0
    direction: Up
  localization:
    fr: Ponts
- name: Turn
  description: Pull first
  moves: 1
  movesBestScore: 4
  timeElapsed: 41.25
  winCount: 1
  nodes:
  - - 0
    - 0
  - - 0
    - 3
  - - 3
    - 3
  - - 3
    - 0
  arcs:
  - parent:
    - 0
    - 0
    direction: Right
  startNode:
  - 3
  - 0
  finalNode:
  - 3
  - 3
  startPull: Right
)");
}

// Documents that read to the same pack as the reference, each in another spelling.
TEST(LevelFormat, ReadingRules)
{
    // The start and final node given here equal the first and last node, so that the cases below
    // which leave them out can still match this pack.
    const LevelPack reference = LevelParser::ParseLevelPack(R"(
levels:
- name: A
  moves: 5
  nodes: [[0, 0], [2, 0], [2, 2]]
  arcs: [{parent: [0, 0], direction: Right}]
  startNode: [0, 0]
  finalNode: [2, 2]
  startPull: Left
)");
    struct Case
    {
        const char* what;
        const char* text;
    };
    // Each text must give level A with 5 moves, a Left pull, the nodes (0, 0), (2, 0), (2, 2) and
    // one arc. Extra or repeated data must therefore leave no trace: [2, 2, 7, 7] reads as (2, 2),
    // and moves: 5 followed by moves: 6 stays 5. In the alias case &o serves as arc parent and
    // start node, and &f as final node.
    const Case cases[] = {
        {"block style", R"(levels:
  - name: A
    moves: 5
    nodes:
      - - 0
        - 0
      - - 2
        - 0
      -
        - 2
        - 2
    arcs:
      - parent:
          - 0
          - 0
        direction: Right
    startNode:
      - 0
      - 0
    finalNode:
      - 2
      - 2
    startPull: Left
)"},
        {"start and final taken from the first and last node",
         "levels: [{name: A, moves: 5, startPull: Left, nodes: [[0, 0], [2, 0], [2, 2]], arcs: [{parent: [0, "
         "0], direction: Right}]}]"},
        {"direction names in any case", "levels: [{name: A, moves: 5, startPull: lEFT, nodes: [[0, 0], [2, "
                                        "0], [2, 2]], arcs: [{parent: [0, 0], direction: RIGHT}]}]"},
        {"unknown keys anywhere",
         "extra: 1\nlevels: [{name: A, colour: red, moves: 5, startPull: left, nodes: [[0, 0], [2, 0], [2, "
         "2]], "
         "arcs: [{parent: [0, 0], direction: right, weight: {a: [1]}}]}]\nmore: [x]"},
        {"keys in another order, numbers quoted", "levels: [{arcs: [{direction: Right, parent: ['0', 0]}], "
                                                  "nodes: [[0, 0], [2, 0], [2, +2]], moves: '5', "
                                                  "startPull: Left, name: A}]"},
        {"only the first two numbers of a point",
         "levels: [{name: A, moves: 5, startPull: Left, nodes: [[0, 0, 9], [2, 0], [2, 2, 7, 7]], arcs: "
         "[{parent: [0, 0, 1], direction: Right}]}]"},
        {"the first of duplicate keys",
         "levels: [{name: A, name: B, moves: 5, moves: 6, startPull: Left, nodes: [[0, 0], [2, 0], [2, 2]], "
         "arcs: [{parent: [0, 0], direction: Right}]}]"},
        {"null values are defaults",
         "info: ~\nlocalization:\ncurrentLevel: ~\nlevels: [{name: A, description: ~, moves: 5, timeElapsed: "
         "~, tutorial: ~, "
         "startPull: Left, nodes: [[0, 0], [2, 0], [2, 2]], arcs: [{parent: [0, 0], direction: Right}]}]"},
        {"anchors and aliases", "levels:\n- name: A\n  moves: 5\n  nodes: [&o [0, 0], [2, 0], &f [2, 2]]\n  "
                                "arcs: [{parent: *o, direction: Right}]\n"
                                "  startNode: *o\n  finalNode: *f\n  startPull: Left\n"},
        {"only the first document",
         "levels: [{name: A, moves: 5, startPull: Left, nodes: [[0, 0], [2, 0], [2, 2]], "
         "arcs: [{parent: [0, 0], direction: Right}]}]\n---\nlevels: []\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(LevelParser::ParseLevelPack(c.text) == reference);
    }
}

TEST(LevelFormat, BadInputIsReportedWithItsPlace)
{
    struct Case
    {
        const char* what;
        // Holds its own copy because many of the texts are joined from temporary strings, which a
        // plain pointer would outlive.
        std::string text;
        const char* message;
    };
    // Never closed and 100000 levels deep. The reader has to give up with an error of its own; one
    // that recursed for each bracket without a bound could run out of stack.
    std::string deep(100000, '[');
    // Unlike the brackets above, these 70 mappings are closed properly, so the depth bound of 64
    // is the only thing that can refuse them.
    std::string nested;
    for (int i = 0; i < 70; ++i)
        nested += "{a: ";
    nested += "1" + std::string(70, '}');
    // Each following line is a list of ten aliases to the line before, so the size grows tenfold
    // per letter: a has 10 items, b stands for 100 and j for 10^10. The text itself stays under
    // 500 bytes, which is why the reader has to count expanded nodes and not just bytes.
    std::string laughs = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
    for (char c = 'b'; c <= 'j'; ++c)
        laughs += std::string(1, c) + ": &" + c + " [*" + static_cast<char>(c - 1) + ", *" +
                  static_cast<char>(c - 1) + ", *" + static_cast<char>(c - 1) + ", *" +
                  static_cast<char>(c - 1) + ", *" + static_cast<char>(c - 1) + ", *" +
                  static_cast<char>(c - 1) + ", *" + static_cast<char>(c - 1) + ", *" +
                  static_cast<char>(c - 1) + ", *" + static_cast<char>(c - 1) + ", *" +
                  static_cast<char>(c - 1) + "]\n";
    // On its own this line is a valid empty pack, so the aliases above are the only reason left to
    // refuse the document.
    laughs += "levels: []\n";
    // Each part within the depth bound, the alias in the second taking it beyond.
    std::string aliasedDeep = "a: &a " + std::string(40, '[') + std::string(40, ']') +
                              "\nb: " + std::string(30, '[') + "*a" + std::string(30, ']') + "\nlevels: []\n";
    // A valid arc list shared by many of the cases, so that each of them fails for the one fault
    // it names.
    const std::string arcs = "arcs: [{parent: [0, 0], direction: Right}]";
    // Lines and columns count from 1: in "levels: 5" the 5 stands in column 9, and in the aliased
    // text *a follows "b: " and 30 brackets, so column 34. Levels count from 0, hence "level 2"
    // for the third. The coordinate 4294967296 is 2^32, which would turn into 0 if cut to 32 bits,
    // so it must be refused. The last case is 8 MiB of comment plus the 11 bytes before it.
    const Case cases[] = {
        {"unclosed bracket", "levels: [{name: A, nodes: [[0, 0]", "line 1"},
        {"bad indentation", "levels:\n- name: A\n   nodes: [[0, 0]]\n  arcs: []\n", "line 3"},
        {"a list that is not one", "levels: 5", "line 1, column 9: 'levels' must be a sequence"},
        {"a level that is not a mapping", "levels: [[1, 2]]", "a level must be a mapping"},
        {"a root that is not a mapping", "- levels", "the document must be a mapping"},
        {"moves not a number", "levels: [{moves: abc, nodes: [[0, 0]], " + arcs + "}]",
         "'moves' must be an integer"},
        {"moves beyond 64 bits", "levels: [{moves: 9223372036854775808, nodes: [[0, 0]], " + arcs + "}]",
         "out of range"},
        {"a coordinate beyond 32 bits", "levels: [{nodes: [[0, 4294967296]], " + arcs + "}]", "out of range"},
        {"a coordinate with a fraction", "levels: [{nodes: [[0, 1.5]], " + arcs + "}]",
         "'nodes' must be an integer"},
        {"time not a number", "levels: [{timeElapsed: soon, nodes: [[0, 0]], " + arcs + "}]",
         "'timeElapsed' must be a number"},
        {"a name that is a list", "levels: [{name: [A], nodes: [[0, 0]], " + arcs + "}]",
         "'name' must be a text"},
        {"an unknown direction", "levels: [{startPull: Sideways, nodes: [[0, 0]], " + arcs + "}]",
         "Sideways"},
        {"a point of one number", "levels: [{nodes: [[0, 0], [2]], " + arcs + "}]",
         "level 0: a node has fewer than two numbers"},
        {"a start node of one number", "levels: [{nodes: [[0, 0]], startNode: [1], " + arcs + "}]",
         "the start node has fewer"},
        {"an arc parent of no numbers", "levels: [{nodes: [[0, 0]], arcs: [{parent: [], direction: Up}]}]",
         "an arc parent"},
        {"an arc without parent", "levels: [{nodes: [[0, 0]], arcs: [{direction: Up}]}]",
         "an arc without a parent"},
        {"a tutorial step without parent",
         "levels: [{nodes: [[0, 0]], " + arcs + ", tutorial: [{direction: Up}]}]",
         "a tutorial step without a parent"},
        {"no levels", "currentLevel: 1", "the pack has no levels"},
        {"no nodes", "levels: [{name: A, " + arcs + "}]", "level 0: no nodes"},
        {"no arcs in the third level",
         "levels: [{nodes: [[0, 0]], arcs: []}, {nodes: [[0, 0]], arcs: []}, {nodes: [[0, 0]]}]",
         "level 2: no arcs"},
        {"no nodes to take the start from", "levels: [{nodes: [], arcs: []}]", "the start node is missing"},
        {"an empty document", "", "the document is empty"},
        {"a comment only", "# nothing here\n", "the document is empty"},
        {"an alias bomb", laughs, "more than 1000000 nodes"},
        {"an alias inside its own anchor", "levels: &a [*a]", "refers to the node that contains it"},
        {"an unknown alias", "levels: [*nowhere]", "line 1"},
        {"brackets nested 100000 deep", deep, "line 1"},
        {"mappings nested 70 deep", nested, "nested deeper than 64"},
        {"an alias that nests deeper", aliasedDeep,
         "line 2, column 34: the document is nested deeper than 64"},
        {"a text that is not UTF-8", "levels: [{name: \"Caf\xe9\", nodes: [[0, 0]], " + arcs + "}]",
         "line 1, column 17: the text is not valid UTF-8"},
        {"an overlong UTF-8 form", "currentLanguage: \xc0\xaf\nlevels: []", "not valid UTF-8"},
        {"a UTF-8 surrogate", "levels: []\ninfo: {title: \xed\xa0\x80}", "not valid UTF-8"},
        {"a document beyond 8 MiB", "levels: []\n" + std::string(8 * 1024 * 1024, '#'), "larger than 8 MiB"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        try
        {
            LevelParser::ParseLevelPack(c.text);
            // Reached only when the document was accepted, which is the failure this test looks
            // for.
            ADD_FAILURE() << "read without error";
        }
        catch (const LevelFormatError& e)
        {
            // Compares only a part of the message, so its other wording may change. An exception
            // of another type is not caught here and ends the test at that case.
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(LevelFormat, LargePackWithinBoundsReads)
{
    // About 2 MiB of levels, the size a big pack with long texts may reach.
    std::vector<Level> levels;
    LevelValues s;
    // 1000 levels with 2000 characters each give 2,000,000 bytes of descriptions alone, well below
    // the limit of 8 MiB. The nodes come to some tens of thousands, far from the bound of 1000000.
    s.description = std::string(2000, 'd');
    for (int i = 0; i < 1000; ++i)
        levels.push_back(MakeLevel(s));
    LevelPack pack = PackOf(levels);
    std::string text = Write(pack);
    // Makes sure that the text really has the intended size; a shorter one would make the read
    // below prove little.
    ASSERT_GT(text.size(), 2u * 1000 * 1000);
    EXPECT_TRUE(LevelParser::ParseLevelPack(text) == pack);
}
