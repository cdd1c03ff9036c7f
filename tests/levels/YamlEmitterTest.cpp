/*
 * Drives YamlEmitter with sequences of calls, compares the text with the exact layout expected,
 * and parses it with yaml-cpp. The layout cases are table rows whose functions each fill a fresh
 * emitter, and Take then hands over the finished text. A second test makes calls that are out of
 * place and expects std::logic_error.
 */
#include "core/game/YamlEmitter.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <yaml-cpp/yaml.h>

using Core::Game::YamlEmitter;

namespace
{

struct LayoutCase
{
    const char* what;
    std::function<void(YamlEmitter&)> emit;
    // Null when the exact text is not compared; the row then checks only that the text parses.
    const char* expected;
};

} // namespace

// The nestings the level documents use and the edges around them: each written exactly so, and
// read back by yaml-cpp as the structure it was written from.
TEST(YamlEmitter, LayoutOfNestedCollections)
{
    const LayoutCase cases[] = {
        {"empty collections under keys and in sequences",
         [](YamlEmitter& e)
         {
             e.BeginMap();
             e.Key("a");
             e.BeginSeq();
             e.EndSeq();
             e.Key("b");
             e.BeginMap();
             e.EndMap();
             e.Key("c");
             e.BeginSeq();
             e.BeginMap();
             e.EndMap();
             e.BeginSeq();
             e.EndSeq();
             e.EndSeq();
             e.EndMap();
         },
         "a: []\nb: {}\nc:\n- {}\n- []\n"},
        {"sequences three deep",
         [](YamlEmitter& e)
         {
             // The first item of a nested sequence shares its parent's line, giving "- - - 1".
             // Later items are indented two spaces per level: 2 stands at four spaces, 3 at two.
             e.BeginSeq();
             e.BeginSeq();
             e.BeginSeq();
             e.Plain("1");
             e.Plain("2");
             e.EndSeq();
             e.Plain("3");
             e.EndSeq();
             e.EndSeq();
         },
         "- - - 1\n    - 2\n  - 3\n"},
        {"a mapping in a sequence in a mapping in a sequence",
         [](YamlEmitter& e)
         {
             e.BeginSeq();
             e.BeginMap();
             e.Key("k");
             e.BeginSeq();
             e.BeginMap();
             e.Key("x");
             e.Plain("1");
             e.Key("w");
             e.BeginMap();
             e.Key("z");
             e.Text("t");
             e.EndMap();
             e.EndMap();
             e.EndSeq();
             // Back in the outer mapping, so this key lines up with k at two spaces, not with x at
             // four.
             e.Key("after");
             e.Text("v");
             e.EndMap();
             e.EndSeq();
         },
         "- k:\n  - x: 1\n    w:\n      z: t\n  after: v\n"},
        {"a key too long for the simple form",
         [](YamlEmitter& e)
         {
             e.BeginMap();
             // YAML allows at most 1024 characters for a key written as "key: value", so 1200
             // forces the explicit form.
             e.Key(std::string(1200, 'k'));
             e.BeginMap();
             e.Key("a");
             e.Text("b");
             e.EndMap();
             e.Key("short");
             e.Text("s");
             e.EndMap();
         },
         nullptr},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        YamlEmitter emitter;
        c.emit(emitter);
        std::string text = emitter.Take();
        if (c.expected)
        {
            EXPECT_EQ(text, c.expected);
        }
        EXPECT_NO_THROW(YAML::Load(text)) << text;
    }
    // The long key reads back with its mapping, and the key after it too.
    YamlEmitter emitter;
    // The table row shows only that this document parses, so the same calls are made again to look
    // at the values.
    emitter.BeginMap();
    emitter.Key(std::string(1200, 'k'));
    emitter.BeginMap();
    emitter.Key("a");
    emitter.Text("b");
    emitter.EndMap();
    emitter.Key("short");
    emitter.Text("s");
    emitter.EndMap();
    YAML::Node root = YAML::Load(emitter.Take());
    EXPECT_EQ(root[std::string(1200, 'k')]["a"].as<std::string>(), "b");
    EXPECT_EQ(root["short"].as<std::string>(), "s");
}

TEST(YamlEmitter, MisuseIsRefused)
{
    YamlEmitter noKey;
    noKey.BeginMap();
    // Inside a mapping a value needs a key before it.
    EXPECT_THROW(noKey.Text("v"), std::logic_error);
    YamlEmitter keyInSequence;
    keyInSequence.BeginSeq();
    EXPECT_THROW(keyInSequence.Key("k"), std::logic_error);
    YamlEmitter open;
    // Take refuses while a collection is open, so an unfinished document is never handed over
    // here.
    open.BeginSeq();
    EXPECT_THROW(open.Take(), std::logic_error);
}
