// Writing a level pack document in the game's layout (see YamlEmitter): the mirror classes in
// declaration order, every key whose value is its type's default left out.
#include "core/game/LevelYaml.h"
#include "core/game/YamlEmitter.h"
#include "core/game/YamlScalars.h"

#include <array>
#include <charconv>

namespace Core::Game::LevelYaml
{

namespace
{

// Turns the mirror classes into a run of emitter calls. Each value follows its Key, and each Begin
// is closed by its End even when nothing lies between. The order of the statements is the order of
// the keys in the text, so moving one changes the layout.
class PackWriter
{
public:
    // To be called after Pack, when the outermost mapping has been closed.
    std::string Take() { return _out.Take(); }

    void Pack(const LevelPackSer& pack)
    {
        _out.BeginMap();
        // The pointer decides, not the content: an info whose fields are all defaults still gets
        // its key, with an empty mapping, and is read back as an object and not as null.
        if (pack.Info())
        {
            _out.Key("info");
            Info(*pack.Info());
        }
        KeyedInt("currentLevel", pack.CurrentLevel());
        KeyedText("currentLanguage", pack.CurrentLanguage());
        if (pack.Localization())
        {
            _out.Key("localization");
            _out.BeginMap();
            for (const auto& [language, texts] : *pack.Localization())
            {
                _out.Key(language);
                Texts(texts);
            }
            _out.EndMap();
        }
        if (pack.Levels())
        {
            _out.Key("levels");
            List(*pack.Levels(), [this](const LevelSer& level) { Level(level); });
        }
        _out.EndMap();
    }

private:
    void KeyedText(std::string_view key, const std::string& value)
    {
        if (value.empty())
            return;
        _out.Key(key);
        _out.Text(value);
    }

    // The longest value, -9223372036854775808, takes 20 characters, so the buffer always suffices
    // and the result's error code needs no check. to_chars adds no terminating zero, hence the
    // length taken from the end pointer.
    void Int(std::int64_t value)
    {
        std::array<char, 24> buffer{};
        auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        _out.Plain(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    }

    // Leaving out 0 loses nothing, because ReadInt gives 0 for a null value and a missing key
    // keeps the default.
    void KeyedInt(std::string_view key, std::int64_t value)
    {
        if (value == 0)
            return;
        _out.Key(key);
        Int(value);
    }

    // Writes only the sequence, so the caller emits the key first. Nested lists, such as the
    // points in nodes, come from an item writer that calls List again.
    template <typename T, typename WriteItem> void List(const std::vector<T>& items, WriteItem writeItem)
    {
        _out.BeginSeq();
        for (const T& item : items)
            writeItem(item);
        _out.EndSeq();
    }

    // A point is a sequence of numbers in block form, one per line.
    void Array(const IntArray& array)
    {
        List(array, [this](std::int32_t number) { Int(number); });
    }

    // Only an absent array drops the key; a present but empty one is written as an empty list.
    void KeyedArray(std::string_view key, const std::optional<IntArray>& array)
    {
        if (!array)
            return;
        _out.Key(key);
        Array(*array);
    }

    // None has to be left out here, since the reader names only Up, Down, Left and Right as valid
    // directions.
    void KeyedDirection(std::string_view key, Data::Direction direction)
    {
        if (direction == Data::Direction::None)
            return;
        _out.Key(key);
        _out.Plain(Data::ToString(direction));
    }

    // Empty texts are written too, unlike in KeyedText: here the key itself is data, and skipping
    // it would lose the entry.
    template <typename Map> void Texts(const Map& texts)
    {
        _out.BeginMap();
        for (const auto& [key, text] : texts)
        {
            _out.Key(key);
            _out.Text(text);
        }
        _out.EndMap();
    }

    void PointDirs(std::string_view key, const std::optional<std::vector<PointDirSer>>& list)
    {
        if (!list)
            return;
        _out.Key(key);
        // An entry with neither parent nor direction still yields an empty mapping, so the list
        // keeps its length and order.
        List(*list,
             [this](const PointDirSer& entry)
             {
                 _out.BeginMap();
                 KeyedArray("parent", entry.Parent());
                 KeyedDirection("direction", entry.Direction());
                 _out.EndMap();
             });
    }

    void Info(const LevelPackInfo& info)
    {
        _out.BeginMap();
        KeyedText("title", info.Title());
        KeyedText("description", info.Description());
        KeyedText("version", info.Version());
        if (const std::vector<std::string>* languages = info.AvailableLanguages())
        {
            _out.Key("availableLanguages");
            List(*languages, [this](const std::string& language) { _out.Text(language); });
        }
        _out.EndMap();
    }

    void Level(const LevelSer& level)
    {
        _out.BeginMap();
        KeyedText("name", level.Name());
        KeyedText("description", level.Description());
        KeyedInt("moves", level.Moves());
        KeyedInt("movesBestScore", level.MovesBestScore());
        // Negative zero equals 0.0 and is left out as well. The number goes through Plain, like
        // the integers, since Text is meant for strings that may need quotes.
        if (level.TimeElapsed() != 0.0)
        {
            _out.Key("timeElapsed");
            _out.Plain(YamlScalars::FormatDouble(level.TimeElapsed()));
        }
        KeyedInt("winCount", level.WinCount());
        if (level.Nodes())
        {
            _out.Key("nodes");
            List(*level.Nodes(), [this](const IntArray& node) { Array(node); });
        }
        PointDirs("arcs", level.Arcs());
        KeyedArray("startNode", level.StartNode());
        KeyedArray("finalNode", level.FinalNode());
        KeyedDirection("startPull", level.StartPull());
        PointDirs("tutorial", level.Tutorial());
        if (level.Localization())
        {
            _out.Key("localization");
            Texts(*level.Localization());
        }
        _out.EndMap();
    }

    YamlEmitter _out;
};

} // namespace

std::string Write(const LevelPackSer& pack)
{
    // A new writer for each call, so no emitter state carries over from one document to the next.
    PackWriter writer;
    writer.Pack(pack);
    return writer.Take();
}

} // namespace Core::Game::LevelYaml
