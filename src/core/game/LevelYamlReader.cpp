// Reading a level pack document: the bounded tree (YamlTree) into the mirror classes.
#include "core/game/LevelFormatError.h"
#include "core/game/LevelYaml.h"
#include "core/game/YamlScalars.h"
#include "core/game/YamlTree.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Core::Game::LevelYaml
{

namespace
{

using YamlTree::FailAt;
using YamlTree::Node;

std::string Quoted(std::string_view key)
{
    return "'" + std::string(key) + "'";
}

// The readers ask this before they check a node's kind, so a null value means the default instead
// of a fault of the wrong kind.
bool IsNull(const Node& node)
{
    return node.kind == Node::Kind::Null;
}

// Returns a reference into the node, good only while the tree lives. It relies on FailAt throwing,
// since the return below would otherwise hand on the text of a node that is no scalar. The
// expected words complete the message, as in "'moves' must be an integer".
const std::string& ScalarText(const Node& node, std::string_view key, std::string_view expected)
{
    if (node.kind != Node::Kind::Scalar)
        FailAt(node, Quoted(key) + " must be " + std::string(expected));
    return node.text;
}

// Returns a copy, so the text outlives the tree; null gives the empty text, while a sequence or
// mapping fails.
std::string ReadString(const Node& node, std::string_view key)
{
    return IsNull(node) ? std::string() : ScalarText(node, key, "a text");
}

// The type argument sets the accepted range: 2147483648 fails under ReadInt<std::int32_t> but is
// read under ReadInt<std::int64_t>. Null gives 0.
template <typename Int> Int ReadInt(const Node& node, std::string_view key)
{
    if (IsNull(node))
        return 0;
    std::string_view text = ScalarText(node, key, "an integer");
    // std::from_chars takes a leading minus but no plus, so one plus is dropped: "+5" is read as
    // 5. The plus stays in "+-5", which must not pass as -5, and in a lone "+", so both are
    // refused below.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    Int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the check for leftover text, so a number too large for Int is reported as out
    // of range and not as something other than an integer.
    if (error == std::errc::result_out_of_range)
        FailAt(node, Quoted(key) + " is out of range: " + std::string(text));
    // A success code alone is not enough, because from_chars stops at the first character that
    // does not fit: "12x" yields 12 with end on the x. Empty text ends up here too.
    if (error != std::errc() || end != text.data() + text.size())
        FailAt(node, Quoted(key) + " must be an integer, not '" + std::string(text) + "'");
    return value;
}

// The accepted spellings are left to YamlScalars, which also formats the times for the writer.
// Null gives 0.0.
double ReadDouble(const Node& node, std::string_view key)
{
    if (IsNull(node))
        return 0.0;
    const std::string& text = ScalarText(node, key, "a number");
    double value = 0.0;
    if (!YamlScalars::ParseDouble(text, value))
        FailAt(node, Quoted(key) + " must be a number, not '" + text + "'");
    return value;
}

// Null gives None, the value that the writer leaves out; text that TryParseDirection refuses is a
// fault, not None.
Data::Direction ReadDirection(const Node& node, std::string_view key)
{
    if (IsNull(node))
        return Data::Direction::None;
    const std::string& text = ScalarText(node, key, "a direction");
    Data::Direction direction = Data::Direction::None;
    if (!Data::TryParseDirection(text, direction))
        FailAt(node, Quoted(key) + " must be Up, Down, Left or Right, not '" + text + "'");
    return direction;
}

// A sequence read item by item; empty for an absent (null) value.
template <typename T, typename ReadItem>
std::optional<std::vector<T>> ReadList(const Node& node, std::string_view key, ReadItem readItem)
{
    // Null stays distinct from an empty sequence: the writer leaves out the key for nullopt, but
    // writes an empty list for a vector without items.
    if (IsNull(node))
        return std::nullopt;
    if (node.kind != Node::Kind::Sequence)
        FailAt(node, Quoted(key) + " must be a sequence");
    std::vector<T> result;
    result.reserve(node.children.size());
    for (const Node* item : node.children)
        result.push_back(readItem(*item));
    return result;
}

// The items are read under the list's own key, so an item x in startNode is reported as
// "'startNode' must be an integer, not 'x'".
std::optional<IntArray> ReadIntArray(const Node& node, std::string_view key)
{
    return ReadList<std::int32_t>(node, key, [key](const Node& n) { return ReadInt<std::int32_t>(n, key); });
}

// A mapping of texts by text; null for an absent value. The first of duplicate keys wins.
template <typename Map, typename ReadValue>
std::shared_ptr<const Map> ReadMap(const Node& node, std::string_view key, ReadValue readValue)
{
    if (IsNull(node))
        return nullptr;
    if (node.kind != Node::Kind::Map)
        FailAt(node, Quoted(key) + " must be a mapping");
    auto map = std::make_shared<Map>();
    // The children of a mapping alternate, the key at i and its value at i + 1, hence the step of
    // two.
    for (std::size_t i = 0; i + 1 < node.children.size(); i += 2)
    {
        // A null key becomes the empty name. A key that is a sequence or mapping is a fault here,
        // whereas ReadFields skips such keys.
        std::string name = ReadString(*node.children[i], std::string(key) + " key");
        // The value is read only for a new name, so a malformed value under a repeated key raises
        // no error.
        if (!map->contains(name))
            map->emplace(std::move(name), readValue(*node.children[i + 1], key));
    }
    return map;
}

std::shared_ptr<const LevelLocalization> ReadTexts(const Node& node, std::string_view key)
{
    return ReadMap<LevelLocalization>(node, key, ReadString);
}

// A key of a record's mapping and how its value is read into the record.
template <typename Record> struct Field
{
    std::string_view key;
    // A plain function pointer, so only lambdas without captures fit; this is what lets the tables
    // below be static constexpr. The key comes in as an argument because the lambda cannot capture
    // it.
    void (*read)(Record& record, const Node& value, std::string_view key);
};

// Reads the keys of the mapping that the table names into the record, the first occurrence
// of each; other keys (and keys that are not texts) are ignored.
template <typename Record, std::size_t N>
void ReadFields(const Node& node, std::string_view what, const std::array<Field<Record>, N>& fields,
                Record& record)
{
    if (node.kind != Node::Kind::Map)
        FailAt(node, std::string(what) + " must be a mapping");
    // One flag for each table entry, at the same index as the entry in fields.
    std::array<bool, N> seen{};
    for (std::size_t i = 0; i + 1 < node.children.size(); i += 2)
    {
        const Node& key = *node.children[i];
        if (key.kind != Node::Kind::Scalar)
            continue;
        auto field = std::find_if(fields.begin(), fields.end(),
                                  [&](const Field<Record>& f) { return f.key == key.text; });
        // The value of an unknown key is passed over unread, so its shape is not checked.
        if (field == fields.end())
            continue;
        auto index = static_cast<std::size_t>(field - fields.begin());
        if (seen[index])
            continue;
        // The first occurrence claims the key even when its value is null: moves given as null and
        // then as 5 ends as 0.
        seen[index] = true;
        field->read(record, *node.children[i + 1], field->key);
    }
}

// A null entry becomes a default PointDirSer and keeps its place in the list. The list's key
// serves only the message, such as "an entry of 'arcs' must be a mapping".
PointDirSer ReadPointDir(const Node& node, std::string_view list)
{
    static constexpr std::array<Field<PointDirSer>, 2> Fields{{
        {"parent",
         [](PointDirSer& r, const Node& v, std::string_view k) { r.SetParent(ReadIntArray(v, k)); }},
        {"direction",
         [](PointDirSer& r, const Node& v, std::string_view k) { r.SetDirection(ReadDirection(v, k)); }},
    }};
    PointDirSer result;
    if (!IsNull(node))
        ReadFields(node, "an entry of " + Quoted(list), Fields, result);
    return result;
}

std::optional<std::vector<PointDirSer>> ReadPointDirs(const Node& node, std::string_view key)
{
    return ReadList<PointDirSer>(node, key, [key](const Node& n) { return ReadPointDir(n, key); });
}

// Fields are found by key, so the order of the table does not restrict the order in the text. A
// new level key needs an entry here, a larger array size and a matching line in the writer's
// Level.
LevelSer ReadLevel(const Node& node)
{
    using L = LevelSer;
    using K = std::string_view;
    static constexpr std::array<Field<LevelSer>, 13> Fields{{
        {"name", [](L& r, const Node& v, K k) { r.SetName(ReadString(v, k)); }},
        {"description", [](L& r, const Node& v, K k) { r.SetDescription(ReadString(v, k)); }},
        {"moves", [](L& r, const Node& v, K k) { r.SetMoves(ReadInt<std::int64_t>(v, k)); }},
        {"movesBestScore",
         [](L& r, const Node& v, K k) { r.SetMovesBestScore(ReadInt<std::int64_t>(v, k)); }},
        {"timeElapsed", [](L& r, const Node& v, K k) { r.SetTimeElapsed(ReadDouble(v, k)); }},
        {"winCount", [](L& r, const Node& v, K k) { r.SetWinCount(ReadInt<std::int64_t>(v, k)); }},
        {"nodes",
         [](L& r, const Node& v, K k)
         {
             // The outer list holds plain arrays and cannot mark one as absent, so a null node
             // becomes an empty array.
             r.SetNodes(ReadList<IntArray>(
                 v, k, [k](const Node& n) { return ReadIntArray(n, k).value_or(IntArray{}); }));
         }},
        {"arcs", [](L& r, const Node& v, K k) { r.SetArcs(ReadPointDirs(v, k)); }},
        {"startNode", [](L& r, const Node& v, K k) { r.SetStartNode(ReadIntArray(v, k)); }},
        {"finalNode", [](L& r, const Node& v, K k) { r.SetFinalNode(ReadIntArray(v, k)); }},
        {"startPull", [](L& r, const Node& v, K k) { r.SetStartPull(ReadDirection(v, k)); }},
        {"tutorial", [](L& r, const Node& v, K k) { r.SetTutorial(ReadPointDirs(v, k)); }},
        {"localization", [](L& r, const Node& v, K k) { r.SetLocalization(ReadTexts(v, k)); }},
    }};
    LevelSer level;
    if (!IsNull(node))
        ReadFields(node, "a level", Fields, level);
    return level;
}

// Null gives no info at all, while an empty mapping gives an info object with its defaults; the
// writer keeps the two apart by testing the pointer.
std::shared_ptr<const LevelPackInfo> ReadInfo(const Node& node)
{
    using I = LevelPackInfo;
    using K = std::string_view;
    static constexpr std::array<Field<LevelPackInfo>, 4> Fields{{
        {"title", [](I& r, const Node& v, K k) { r.SetTitle(ReadString(v, k)); }},
        {"description", [](I& r, const Node& v, K k) { r.SetDescription(ReadString(v, k)); }},
        {"version", [](I& r, const Node& v, K k) { r.SetVersion(ReadString(v, k)); }},
        {"availableLanguages",
         [](I& r, const Node& v, K k)
         {
             // The setter takes a list and not an optional, so for null it is not called and the
             // record keeps its initial state.
             if (auto languages =
                     ReadList<std::string>(v, k, [k](const Node& n) { return ReadString(n, k); }))
                 r.SetAvailableLanguages(std::move(*languages));
         }},
    }};
    if (IsNull(node))
        return nullptr;
    auto info = std::make_shared<LevelPackInfo>();
    ReadFields(node, Quoted("info"), Fields, *info);
    return info;
}

std::optional<std::vector<LevelSer>> ReadLevels(const Node& node, std::string_view key)
{
    // Counts the levels read so far, which makes it the zero-based index of the level being read:
    // a fault in the third entry is reported as "level 2: ...". The lambda may hold it by
    // reference because ReadList calls the lambda before returning.
    int number = 0;
    return ReadList<LevelSer>(node, key,
                              [&number](const Node& level)
                              {
                                  try
                                  {
                                      LevelSer read = ReadLevel(level);
                                      // Raised only after a successful read, so the handler below
                                      // still sees the failing level's own index.
                                      ++number;
                                      return read;
                                  }
                                  catch (const LevelFormatError& e)
                                  {
                                      // Only format errors gain the prefix; other exceptions pass
                                      // through unchanged. A levels value that is not a sequence
                                      // fails in ReadList, outside this handler, and so has no
                                      // level number.
                                      throw LevelFormatError("level " + std::to_string(number) + ": " +
                                                             e.what());
                                  }
                              });
}

// Two levels of mapping, from language to key to text. Faults in the inner mapping are also
// reported under the outer key.
std::shared_ptr<const PackLocalization> ReadPackTexts(const Node& node, std::string_view key)
{
    return ReadMap<PackLocalization>(node, key,
                                     [](const Node& texts, std::string_view k)
                                     {
                                         auto read = ReadTexts(texts, k);
                                         // A language with a null value keeps its entry, with no
                                         // texts, because the outer map stores the mapping itself
                                         // and not a pointer.
                                         return read ? *read : LevelLocalization{};
                                     });
}

// A null root gives a default pack; a root that is a sequence or a scalar is a fault.
LevelPackSer ReadPack(const Node& node)
{
    using P = LevelPackSer;
    using K = std::string_view;
    static constexpr std::array<Field<LevelPackSer>, 5> Fields{{
        {"info", [](P& r, const Node& v, K) { r.SetInfo(ReadInfo(v)); }},
        {"currentLevel", [](P& r, const Node& v, K k) { r.SetCurrentLevel(ReadInt<int>(v, k)); }},
        {"currentLanguage", [](P& r, const Node& v, K k) { r.SetCurrentLanguage(ReadString(v, k)); }},
        {"localization", [](P& r, const Node& v, K k) { r.SetLocalization(ReadPackTexts(v, k)); }},
        {"levels", [](P& r, const Node& v, K k) { r.SetLevels(ReadLevels(v, k)); }},
    }};
    LevelPackSer pack;
    if (!IsNull(node))
        ReadFields(node, "the document", Fields, pack);
    return pack;
}

} // namespace

LevelPackSer Read(std::string_view text)
{
    // The tree must stay alive until ReadPack returns, as the readers work on references to its
    // nodes.
    YamlTree::Tree tree = YamlTree::Parse(text);
    return ReadPack(*tree.Root());
}

} // namespace Core::Game::LevelYaml
