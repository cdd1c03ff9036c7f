/*
 * Turns YAML text into a LevelPackSer and back. Reading has two steps: yaml-cpp's events fill a
 * tree of nodes in which aliased parts are shared, then the Read functions walk the tree, pick
 * known keys by their place in a name table and raise a LevelFormatError when a value does not
 * fit. Null values become zeros, empty texts or absent lists. Writing sends the pack through one
 * emitter in a fixed key order, leaves out zeros and absent parts, and quotes texts that could
 * come back as another type.
 */
#include "core/game/LevelYaml.h"

#include "core/game/LevelFormatError.h"

#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <deque>
#include <sstream>
#include <unordered_map>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

namespace Core::Game::LevelYaml
{

namespace
{

// ---------------------------------------------------------------------------------------------
// Reading, step 1: the document as a small tree, built from yaml-cpp's events.
//
// An alias becomes a second reference to the anchored node (nothing is copied), and the builder
// counts each node as often as it is referenced, so the walk below never visits more than
// MaxNodes nodes. An alias inside the node it refers to would make a cycle; it is refused.

struct DocNode
{
    enum class Kind : std::uint8_t
    {
        Null,
        Scalar,
        Sequence,
        Map,
    };
    Kind kind = Kind::Null;
    int line = 0;
    int column = 0;
    std::string text;
    // Sequence: the items. Map: key, value, key, value, ...
    std::vector<const DocNode*> children;
};

[[noreturn]] void FailAt(int line, int column, std::string_view what)
{
    throw LevelFormatError("line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1) +
                           ": " + std::string(what));
}

[[noreturn]] void Fail(const DocNode& node, std::string_view what)
{
    FailAt(node.line, node.column, what);
}

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80)
        {
            ++i;
            continue;
        }
        // The lead byte gives the length of the sequence: 0xE2 gives 3. A lone continuation byte
        // (0x80 to 0xBF) gives 0 and is refused below, as is a sequence that runs past the end of
        // the text, so the loop over the following bytes stays in range.
        std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
        if (length == 0 || byte > 0xF4 || byte == 0xC0 || byte == 0xC1 || i + length > text.size())
            return false;
        // The mask drops the length bits: for 3 bytes 0x7F >> 3 is 0x0F, so 0xE2 leaves 2. With
        // 0x82 and 0xAC after it, the code grows to 0x82 and then to 0x20AC.
        std::uint32_t code = byte & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k)
        {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // The smallest code that needs each length, indexed by the length. 0xE0 0x80 0x80 decodes
        // to 0, which is below 0x800, so it is refused as overlong.
        static constexpr std::uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Keeps a stack of the collections still open. Each finished node goes through Complete, which
// counts it, enters its anchor and hangs it on the collection on top of the stack. The builder
// owns the nodes, so the root and what it links to last only as long as the builder.
class TreeBuilder : public YAML::EventHandler
{
public:
    const DocNode* Root() const { return _root; }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}

    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override
    {
        Complete(NewNode(mark, DocNode::Kind::Null), 1, anchor);
    }

    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override
    {
        // Anchors are entered when their node is complete, so an alias inside its own, still open
        // node is not found here.
        auto found = _anchors.find(anchor);
        if (found == _anchors.end())
            FailAt(mark.line, mark.column, "an alias refers to the node that contains it");
        // The alias is charged with the whole size of its target but passes no anchor on, since
        // the target's anchor is already in the table.
        Complete(found->second.node, found->second.size, YAML::NullAnchor);
    }

    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  const std::string& value) override
    {
        // Texts go back to the file as they came; yaml-cpp would write broken bytes differently.
        if (!IsUtf8(value))
            FailAt(mark.line, mark.column, "the text is not valid UTF-8");
        DocNode* node = NewNode(mark, DocNode::Kind::Scalar);
        node->text = value;
        Complete(node, 1, anchor);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override
    {
        Open(mark, DocNode::Kind::Sequence, anchor);
    }
    void OnSequenceEnd() override { Close(); }

    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override
    {
        Open(mark, DocNode::Kind::Map, anchor);
    }
    void OnMapEnd() override { Close(); }

private:
    // A collection whose end has not come yet. The size is 1 for itself plus the expanded sizes of
    // the items so far.
    struct Frame
    {
        DocNode* node;
        std::size_t size;
        YAML::anchor_t anchor;
    };
    // The size is kept beside the node so that an alias can be counted without walking the subtree
    // again.
    struct Anchored
    {
        const DocNode* node;
        std::size_t size;
    };

    DocNode* NewNode(const YAML::Mark& mark, DocNode::Kind kind)
    {
        DocNode& node = _nodes.emplace_back();
        node.kind = kind;
        node.line = mark.line;
        node.column = mark.column;
        return &node;
    }

    void Open(const YAML::Mark& mark, DocNode::Kind kind, YAML::anchor_t anchor)
    {
        // With MaxDepth collections open the next one is refused, even an empty one. Scalars and
        // nulls never enter the stack and add no depth.
        if (_open.size() >= MaxDepth)
            FailAt(mark.line, mark.column, "the document is nested deeper than " + std::to_string(MaxDepth));
        DocNode* node = NewNode(mark, kind);
        // Counted on opening, not only on closing, so the node limit also holds while collections
        // are still open.
        Count(*node, 1);
        _open.push_back({node, 1, anchor});
    }

    void Close()
    {
        // Copied first, since pop_back destroys the frame. A sequence of two scalars has counted 1
        // for itself and 1 per item, so its size and the total are both 3; closing takes 3 off and
        // Complete puts 3 back. An alias to it later brings the total to 6.
        Frame done = _open.back();
        _open.pop_back();
        // The collection and its items were counted as they came; Complete counts them again.
        _counted -= done.size;
        Complete(done.node, done.size, done.anchor);
    }

    // A finished node of the given expanded size joins its parent (or becomes the root).
    void Complete(const DocNode* node, std::size_t size, YAML::anchor_t anchor)
    {
        Count(*node, size);
        if (anchor != YAML::NullAnchor)
            _anchors[anchor] = {node, size};
        if (_open.empty())
        {
            // Only the first top-level node becomes the root; a later one would not replace it.
            if (!_root)
                _root = node;
            return;
        }
        Frame& parent = _open.back();
        parent.node->children.push_back(node);
        // The parent grows by the expanded size, not by 1, so a later alias to the parent is
        // charged for everything nested in it.
        parent.size += size;
    }

    void Count(const DocNode& node, std::size_t size)
    {
        // A size handed in belongs to nodes that already passed this test, or is 1, so a chain of
        // aliases that doubles at each step is stopped here long before the sum could wrap around.
        _counted += size;
        if (_counted > MaxNodes)
            Fail(node, "the document holds more than " + std::to_string(MaxNodes) +
                           " nodes (aliases counted in full)");
    }

    // A deque, because adding at its end leaves the earlier nodes where they are. A vector would
    // move them and break the pointers held by frames, anchors and children.
    std::deque<DocNode> _nodes;
    std::vector<Frame> _open;
    std::unordered_map<YAML::anchor_t, Anchored> _anchors;
    const DocNode* _root = nullptr;
    // Expanded nodes so far, open collections counted with what they hold.
    std::size_t _counted = 0;
};

// ---------------------------------------------------------------------------------------------
// Reading, step 2: the tree into the mirror classes.

bool IsNull(const DocNode& node)
{
    return node.kind == DocNode::Kind::Null;
}

const std::string& ScalarText(const DocNode& node, std::string_view key, std::string_view expected)
{
    if (node.kind != DocNode::Kind::Scalar)
        Fail(node, "'" + std::string(key) + "' must be " + std::string(expected));
    return node.text;
}

std::string ReadString(const DocNode& node, std::string_view key)
{
    // A null reads as an empty text, so a key with nothing after it is accepted, while a sequence
    // or mapping there fails in ScalarText.
    return IsNull(node) ? std::string() : ScalarText(node, key, "a text");
}

template <typename Int> Int ReadInt(const DocNode& node, std::string_view key)
{
    if (IsNull(node))
        return 0;
    std::string_view text = ScalarText(node, key, "an integer");
    // std::from_chars takes no leading plus, so "+5" is read as "5". "+-5" keeps its plus and
    // fails instead of passing as -5, and so does a lone "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    Int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the general error, so that 3000000000 in a 32-bit field is reported as out of
    // range and not as something other than an integer.
    if (error == std::errc::result_out_of_range)
        Fail(node, "'" + std::string(key) + "' is out of range: " + std::string(text));
    // Parsing stops at the first character that does not belong to the number, so the end must be
    // compared too: "12a" and "1.5" both yield a value from their first digits and are refused
    // here.
    if (error != std::errc() || end != text.data() + text.size())
        Fail(node, "'" + std::string(key) + "' must be an integer, not '" + std::string(text) + "'");
    return value;
}

// The special values of YAML floats: .inf, -.inf, .nan in their three spellings.
bool ReadSpecialDouble(std::string_view text, double& value)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == ".inf" || text == ".Inf" || text == ".INF")
    {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    // A NaN is taken with a plus or without a sign, but "-.nan" is not a special value here and
    // then fails as a number.
    if (!negative && (text == ".nan" || text == ".NaN" || text == ".NAN"))
    {
        value = std::nan("");
        return true;
    }
    return false;
}

bool ParseDouble(std::string_view text, double& value)
{
    // The YAML spellings go first because std::from_chars does not know them. It does know "inf"
    // and "nan" without the dot, so those pass as numbers as well.
    if (ReadSpecialDouble(text, value))
        return true;
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

double ReadDouble(const DocNode& node, std::string_view key)
{
    if (IsNull(node))
        return 0.0;
    const std::string& text = ScalarText(node, key, "a number");
    double value = 0.0;
    if (!ParseDouble(text, value))
        Fail(node, "'" + std::string(key) + "' must be a number, not '" + text + "'");
    return value;
}

Data::Direction ReadDirection(const DocNode& node, std::string_view key)
{
    if (IsNull(node))
        return Data::Direction::None;
    const std::string& text = ScalarText(node, key, "a direction");
    Data::Direction direction = Data::Direction::None;
    if (!Data::TryParseDirection(text, direction))
        Fail(node, "'" + std::string(key) + "' must be Up, Down, Left or Right, not '" + text + "'");
    return direction;
}

// The items of a sequence; null for an absent (null) value.
const std::vector<const DocNode*>* Items(const DocNode& node, std::string_view key)
{
    if (IsNull(node))
        return nullptr;
    if (node.kind != DocNode::Kind::Sequence)
        Fail(node, "'" + std::string(key) + "' must be a sequence");
    return &node.children;
}

template <typename T, typename ReadItem>
std::optional<std::vector<T>> ReadList(const DocNode& node, std::string_view key, ReadItem readItem)
{
    // Keeps an absent list apart from an empty one: null gives nullopt, [] gives an empty vector,
    // and the writer mirrors this by leaving the key out or writing []. An item that fails throws,
    // so no partial list is returned.
    const std::vector<const DocNode*>* items = Items(node, key);
    if (!items)
        return std::nullopt;
    std::vector<T> result;
    result.reserve(items->size());
    for (const DocNode* item : *items)
        result.push_back(readItem(*item));
    return result;
}

IntArray ReadIntArray(const DocNode& node, std::string_view key)
{
    auto numbers =
        ReadList<std::int32_t>(node, key, [key](const DocNode& n) { return ReadInt<std::int32_t>(n, key); });
    // Here a null and an empty sequence both give an empty array. ReadOptionalIntArray tests for
    // null first, for the fields where the difference is kept.
    return numbers ? std::move(*numbers) : IntArray{};
}

std::optional<IntArray> ReadOptionalIntArray(const DocNode& node, std::string_view key)
{
    if (IsNull(node))
        return std::nullopt;
    return ReadIntArray(node, key);
}

// Calls handle(index, value) for each key that is one of names, the first occurrence only;
// other keys (and keys that are not texts) are ignored.
template <std::size_t N, typename Handle>
void ReadFields(const DocNode& node, std::string_view what, const std::array<std::string_view, N>& names,
                Handle handle)
{
    if (node.kind != DocNode::Kind::Map)
        Fail(node, std::string(what) + " must be a mapping");
    // Marks the names already met. The value of a repeated key is not read at all, so a malformed
    // duplicate raises no error.
    std::bitset<N> seen;
    for (std::size_t i = 0; i + 1 < node.children.size(); i += 2)
    {
        const DocNode& key = *node.children[i];
        if (key.kind != DocNode::Kind::Scalar)
            continue;
        for (std::size_t field = 0; field < N; ++field)
        {
            if (names[field] != key.text)
                continue;
            if (!seen[field])
            {
                seen[field] = true;
                // The index is the place in the name table, so the branches of each caller must
                // follow the order of its table; a name inserted in the middle shifts those after
                // it.
                handle(field, *node.children[i + 1]);
            }
            break;
        }
    }
}

// A mapping of texts by text; null for an absent value. The first of duplicate keys wins.
template <typename Map, typename ReadValue>
std::shared_ptr<const Map> ReadMap(const DocNode& node, std::string_view key, ReadValue readValue)
{
    if (IsNull(node))
        return nullptr;
    if (node.kind != DocNode::Kind::Map)
        Fail(node, "'" + std::string(key) + "' must be a mapping");
    auto map = std::make_shared<Map>();
    for (std::size_t i = 0; i + 1 < node.children.size(); i += 2)
    {
        // A null key becomes an empty name. A sequence or mapping as key is an error here, while
        // ReadFields skips it.
        std::string name = ReadString(*node.children[i], std::string(key) + " key");
        if (!map->contains(name))
            map->emplace(std::move(name), readValue(*node.children[i + 1], key));
    }
    return map;
}

std::shared_ptr<const LevelLocalization> ReadTexts(const DocNode& node, std::string_view key)
{
    return ReadMap<LevelLocalization>(node, key, ReadString);
}

PointDirSer ReadPointDir(const DocNode& node, std::string_view key)
{
    PointDirSer result;
    // A null entry stays in the list as a default one, so the entries after it keep their places.
    if (IsNull(node))
        return result;
    static constexpr std::array<std::string_view, 2> Names{"parent", "direction"};
    ReadFields(node, "an entry of '" + std::string(key) + "'", Names,
               [&](std::size_t field, const DocNode& value)
               {
                   if (field == 0)
                       result.SetParent(ReadOptionalIntArray(value, Names[field]));
                   else
                       result.SetDirection(ReadDirection(value, Names[field]));
               });
    return result;
}

std::optional<std::vector<PointDirSer>> ReadPointDirs(const DocNode& node, std::string_view key)
{
    return ReadList<PointDirSer>(node, key, [key](const DocNode& n) { return ReadPointDir(n, key); });
}

LevelSer ReadLevel(const DocNode& node)
{
    LevelSer level;
    if (IsNull(node))
        return level;
    // The places match the case numbers below: "winCount" is the sixth name, at place 5, and lands
    // in case 5. The last name, at place 12, is handled by the default branch.
    static constexpr std::array<std::string_view, 13> Names{
        "name", "description", "moves",     "movesBestScore", "timeElapsed", "winCount",    "nodes",
        "arcs", "startNode",   "finalNode", "startPull",      "tutorial",    "localization"};
    ReadFields(node, "a level", Names,
               [&](std::size_t field, const DocNode& value)
               {
                   std::string_view key = Names[field];
                   switch (field)
                   {
                   case 0:
                       level.SetName(ReadString(value, key));
                       break;
                   case 1:
                       level.SetDescription(ReadString(value, key));
                       break;
                   case 2:
                       level.SetMoves(ReadInt<std::int64_t>(value, key));
                       break;
                   case 3:
                       level.SetMovesBestScore(ReadInt<std::int64_t>(value, key));
                       break;
                   case 4:
                       level.SetTimeElapsed(ReadDouble(value, key));
                       break;
                   case 5:
                       level.SetWinCount(ReadInt<std::int64_t>(value, key));
                       break;
                   case 6:
                       // A null among the nodes becomes an empty array instead of being dropped,
                       // so the positions of the other nodes do not shift.
                       level.SetNodes(ReadList<IntArray>(
                           value, key, [key](const DocNode& n) { return ReadIntArray(n, key); }));
                       break;
                   case 7:
                       level.SetArcs(ReadPointDirs(value, key));
                       break;
                   case 8:
                       level.SetStartNode(ReadOptionalIntArray(value, key));
                       break;
                   case 9:
                       level.SetFinalNode(ReadOptionalIntArray(value, key));
                       break;
                   case 10:
                       level.SetStartPull(ReadDirection(value, key));
                       break;
                   case 11:
                       level.SetTutorial(ReadPointDirs(value, key));
                       break;
                   default:
                       level.SetLocalization(ReadTexts(value, key));
                       break;
                   }
               });
    return level;
}

std::shared_ptr<const LevelPackInfo> ReadInfo(const DocNode& node)
{
    if (IsNull(node))
        return nullptr;
    auto info = std::make_shared<LevelPackInfo>();
    static constexpr std::array<std::string_view, 4> Names{"title", "description", "version",
                                                           "availableLanguages"};
    ReadFields(node, "'info'", Names,
               [&](std::size_t field, const DocNode& value)
               {
                   std::string_view key = Names[field];
                   switch (field)
                   {
                   case 0:
                       info->SetTitle(ReadString(value, key));
                       break;
                   case 1:
                       info->SetDescription(ReadString(value, key));
                       break;
                   case 2:
                       info->SetVersion(ReadString(value, key));
                       break;
                   default:
                       // A null leaves the languages unset, while an empty sequence is stored as
                       // an empty list.
                       if (auto languages = ReadList<std::string>(
                               value, key, [key](const DocNode& n) { return ReadString(n, key); }))
                           info->SetAvailableLanguages(std::move(*languages));
                       break;
                   }
               });
    return info;
}

LevelPackSer ReadPack(const DocNode& node)
{
    LevelPackSer pack;
    // A document that consists of a null gives a default pack. This differs from a text without
    // any document, which Read refuses before coming here.
    if (IsNull(node))
        return pack;
    static constexpr std::array<std::string_view, 5> Names{"info", "currentLevel", "currentLanguage",
                                                           "localization", "levels"};
    ReadFields(
        node, "the document", Names,
        [&](std::size_t field, const DocNode& value)
        {
            std::string_view key = Names[field];
            switch (field)
            {
            case 0:
                pack.SetInfo(ReadInfo(value));
                break;
            case 1:
                pack.SetCurrentLevel(ReadInt<int>(value, key));
                break;
            case 2:
                pack.SetCurrentLanguage(ReadString(value, key));
                break;
            case 3:
                pack.SetLocalization(ReadMap<PackLocalization>(value, key,
                                                               [](const DocNode& texts, std::string_view k)
                                                               {
                                                                   // ReadTexts gives null for a language without a
                                                                   // value. The language then stays in the map with an
                                                                   // empty set of texts.
                                                                   auto read = ReadTexts(texts, k);
                                                                   return read ? *read : LevelLocalization{};
                                                               }));
                break;
            default:
            {
                // The number of levels read so far, and thus the number, from 0, of the one being
                // read. It goes up only after ReadLevel has returned, so an error in the third
                // entry is reported as "level 2", followed by its line and column.
                int number = 0;
                pack.SetLevels(ReadList<LevelSer>(
                    value, key,
                    [&number](const DocNode& level)
                    {
                        try
                        {
                            LevelSer read = ReadLevel(level);
                            ++number;
                            return read;
                        }
                        catch (const LevelFormatError& e)
                        {
                            // Thrown anew to put the level number in front; the old message, with
                            // its position, follows unchanged.
                            throw LevelFormatError("level " + std::to_string(number) + ": " + e.what());
                        }
                    }));
                break;
            }
            }
        });
    return pack;
}

// ---------------------------------------------------------------------------------------------
// Writing.

bool IsNullWord(std::string_view text)
{
    // The empty text belongs here because a plain empty scalar is a null in YAML. KeyedText drops
    // empty values, but the items of lists and the keys and texts of localizations can still be
    // empty.
    return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

bool IsBoolWord(std::string_view text)
{
    static constexpr std::array<std::string_view, 22> Words{
        "y",    "Y",    "yes",   "Yes",   "YES",   "n",  "N",  "no", "No",  "NO",  "true",
        "True", "TRUE", "false", "False", "FALSE", "on", "On", "ON", "off", "Off", "OFF"};
    for (std::string_view word : Words)
        if (word == text)
            return true;
    return false;
}

// Texts that a plain scalar would turn into a null, a truth value or a number are quoted, so
// that any reader takes them back as texts.
bool LooksLikeOtherType(std::string_view text)
{
    if (IsNullWord(text) || IsBoolWord(text))
        return true;
    double number = 0.0;
    // Shares the parser with ReadDouble, so a text that would read as a number there is quoted: a
    // level named "1.5" or "inf" goes out in quotes.
    if (ParseDouble(text, number))
        return true;
    // Hexadecimal and octal integers of YAML 1.1 and 1.2.
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    // ParseDouble stops at the x of "0x1F" and returns false, so such texts are caught here. Only
    // two characters are looked at, which quotes some texts without need, such as "01:30"; that
    // changes their look in the file but not their value.
    return digits.size() > 1 && digits[0] == '0' &&
           (digits[1] == 'x' || digits[1] == 'o' || (digits[1] >= '0' && digits[1] <= '7'));
}

std::string FormatDouble(double value)
{
    if (std::isnan(value))
        return ".nan";
    if (std::isinf(value))
        return value < 0 ? "-.inf" : ".inf";
    std::array<char, 32> buffer{};
    // Without a precision, std::to_chars gives the shortest text that reads back as the same
    // value, so 0.1 becomes "0.1". The longest result for a double takes 24 characters, so the
    // buffer is large enough. No terminator is written, hence the end pointer.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Builds the document in one emitter, to which each method adds its part in place. The calls must
// nest: inside an open map each key is followed by exactly one value. That is why the helpers for
// optional values test the value before they write the key.
class Writer
{
public:
    std::string Finish()
    {
        // The emitter stays in its error state once a call has failed, so a single test at the end
        // covers the calls before it.
        if (!_out.good())
            throw LevelFormatError("cannot write the level pack: " + _out.GetLastError());
        return std::string(_out.c_str(), _out.size()) + "\n";
    }

    void Pack(const LevelPackSer& pack)
    {
        // Only the keys named in this class are written, in this order. A key that the reader
        // ignored as unknown is therefore gone once the pack is written again.
        _out << YAML::BeginMap;
        if (pack.Info())
        {
            Key("info");
            WriteInfo(*pack.Info());
        }
        KeyedInt("currentLevel", pack.CurrentLevel());
        KeyedText("currentLanguage", pack.CurrentLanguage());
        if (pack.Localization())
        {
            Key("localization");
            _out << YAML::BeginMap;
            for (const auto& [language, texts] : *pack.Localization())
            {
                _out << YAML::Key;
                // Language codes can be truth words: "no" comes out quoted, since a YAML 1.1
                // reader could take the plain key for false.
                Text(language);
                _out << YAML::Value;
                Texts(texts);
            }
            _out << YAML::EndMap;
        }
        if (pack.Levels())
        {
            Key("levels");
            List(*pack.Levels(), [this](const LevelSer& level) { WriteLevel(level); });
        }
        _out << YAML::EndMap;
    }

private:
    // The names of the format go out as they are; none of them looks like another type, so they
    // need no check by Text.
    void Key(const char* key) { _out << YAML::Key << key << YAML::Value; }

    void Text(const std::string& text)
    {
        // The quoting holds for the next scalar only, so it is set right before each text that
        // needs it. For other texts the emitter chooses the style itself.
        if (LooksLikeOtherType(text))
            _out << YAML::DoubleQuoted;
        _out << text;
    }

    void KeyedText(const char* key, const std::string& value)
    {
        if (value.empty())
            return;
        Key(key);
        Text(value);
    }

    template <typename Number> void KeyedInt(const char* key, Number value)
    {
        // A zero gets no key: a level with 3 moves and no wins has "moves: 3" and no winCount.
        // ReadInt gives 0 for a null as well.
        if (value == 0)
            return;
        Key(key);
        _out << value;
    }

    // A block sequence, or [] when empty.
    template <typename T, typename WriteItem> void List(const std::vector<T>& items, WriteItem writeItem)
    {
        if (items.empty())
        {
            // The flow style applies to this one sequence, so the lists after it are in block form
            // again.
            _out << YAML::Flow << YAML::BeginSeq << YAML::EndSeq;
            return;
        }
        _out << YAML::BeginSeq;
        for (const T& item : items)
            writeItem(item);
        _out << YAML::EndSeq;
    }

    void Array(const IntArray& array)
    {
        List(array, [this](std::int32_t number) { _out << number; });
    }

    void OptionalArray(const char* key, const std::optional<IntArray>& array)
    {
        // Tests for presence, not for content: an empty array is written as [], and only an absent
        // one leaves no key.
        if (!array)
            return;
        Key(key);
        Array(*array);
    }

    void KeyedDirection(const char* key, Data::Direction direction)
    {
        // None is what ReadDirection gives for a null, so it is expressed by leaving the key out.
        if (direction == Data::Direction::None)
            return;
        Key(key);
        _out << std::string(Data::ToString(direction));
    }

    template <typename Map> void Texts(const Map& texts)
    {
        _out << YAML::BeginMap;
        for (const auto& [key, text] : texts)
        {
            _out << YAML::Key;
            Text(key);
            _out << YAML::Value;
            Text(text);
        }
        _out << YAML::EndMap;
    }

    void PointDirs(const char* key, const std::optional<std::vector<PointDirSer>>& list)
    {
        if (!list)
            return;
        Key(key);
        List(*list,
             [this](const PointDirSer& entry)
             {
                 // An entry with neither a parent nor a direction still opens and closes a map, so
                 // it keeps its place in the list.
                 _out << YAML::BeginMap;
                 OptionalArray("parent", entry.Parent());
                 KeyedDirection("direction", entry.Direction());
                 _out << YAML::EndMap;
             });
    }

    void WriteInfo(const LevelPackInfo& info)
    {
        _out << YAML::BeginMap;
        KeyedText("title", info.Title());
        KeyedText("description", info.Description());
        KeyedText("version", info.Version());
        // The pointer is null when no languages were set; an empty list is written as [].
        if (const std::vector<std::string>* languages = info.AvailableLanguages())
        {
            Key("availableLanguages");
            List(*languages, [this](const std::string& language) { Text(language); });
        }
        _out << YAML::EndMap;
    }

    void WriteLevel(const LevelSer& level)
    {
        _out << YAML::BeginMap;
        KeyedText("name", level.Name());
        KeyedText("description", level.Description());
        KeyedInt("moves", level.Moves());
        KeyedInt("movesBestScore", level.MovesBestScore());
        // A NaN differs from 0.0 and is written as .nan, while a negative zero equals it and is
        // left out. The number goes out as finished text, so the emitter's own precision cannot
        // shorten it.
        if (level.TimeElapsed() != 0.0)
        {
            Key("timeElapsed");
            _out << FormatDouble(level.TimeElapsed());
        }
        KeyedInt("winCount", level.WinCount());
        if (level.Nodes())
        {
            Key("nodes");
            List(*level.Nodes(), [this](const IntArray& node) { Array(node); });
        }
        PointDirs("arcs", level.Arcs());
        OptionalArray("startNode", level.StartNode());
        OptionalArray("finalNode", level.FinalNode());
        KeyedDirection("startPull", level.StartPull());
        PointDirs("tutorial", level.Tutorial());
        if (level.Localization())
        {
            Key("localization");
            Texts(*level.Localization());
        }
        _out << YAML::EndMap;
    }

    YAML::Emitter _out;
};

} // namespace

LevelPackSer Read(std::string_view text)
{
    // Tested before the text is copied into a stream and parsed, so a text that is too large costs
    // no further work.
    if (text.size() > MaxDocumentBytes)
        throw LevelFormatError("the document is larger than " +
                               std::to_string(MaxDocumentBytes / (1024 * 1024)) + " MiB");
    // Declared outside the try block because ReadPack still walks its nodes at the end of the
    // function.
    TreeBuilder builder;
    try
    {
        std::istringstream input{std::string(text)};
        YAML::Parser parser(input);
        // Handles one document, so the pack comes from the first one in the text. When the text
        // holds none, no node event arrives and the root stays null for the test below.
        parser.HandleNextDocument(builder);
    }
    catch (const YAML::Exception& e)
    {
        if (e.mark.is_null())
            throw LevelFormatError(e.msg);
        FailAt(e.mark.line, e.mark.column, e.msg);
    }
    if (!builder.Root())
        throw LevelFormatError("the document is empty");
    return ReadPack(*builder.Root());
}

std::string Write(const LevelPackSer& pack)
{
    Writer writer;
    writer.Pack(pack);
    return writer.Finish();
}

} // namespace Core::Game::LevelYaml
