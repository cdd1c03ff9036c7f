/*
 * Checks YamlTree's parsing against yaml-cpp on arbitrary bytes. Text that YamlTree::Parse rejects
 * with LevelFormatError is skipped; text it accepts is loaded again by yaml-cpp, and Compare walks
 * both results from the root, pairing each node with its counterpart. A mismatch in kind, text or
 * size, or a walk beyond the tree's node and depth bounds, aborts through Fuzz::Breach.
 */
#include "YamlTreeFuzz.h"

#include "FuzzBreach.h"
#include "core/game/LevelFormatError.h"
#include "core/game/YamlScalars.h"
#include "core/game/YamlTree.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <yaml-cpp/yaml.h>

using namespace Core::Game;

namespace
{

// Walks the tree and yaml-cpp's node side by side, aliases followed, without recursion.
void Compare(const YamlTree::Node& root, const YAML::Node& loaded)
{
    struct Step
    {
        // Borrowed from the caller's tree, which has to outlive the walk.
        const YamlTree::Node* node;
        YAML::Node other;
        std::size_t depth;
    };
    std::vector<Step> todo{{&root, loaded, 0}};
    std::size_t visited = 0;
    while (!todo.empty())
    {
        // Taken out before any push, since growing the vector moves its elements.
        Step step = std::move(todo.back());
        todo.pop_back();
        // Counts visits, not distinct nodes: one reached through several aliases counts each time.
        if (++visited > YamlTree::MaxNodes)
            Fuzz::Breach("yaml tree", "a walk visits more nodes than the bound");
        const YamlTree::Node& node = *step.node;
        switch (node.kind)
        {
        case YamlTree::Node::Kind::Null:
            if (!step.other.IsNull())
                Fuzz::Breach("yaml tree", "a null that yaml-cpp does not read as null");
            break;
        case YamlTree::Node::Kind::Scalar:
            if (!step.other.IsScalar() || step.other.Scalar() != node.text)
                Fuzz::Breach("yaml tree", "a text that yaml-cpp reads otherwise");
            if (!YamlScalars::IsUtf8(node.text))
                Fuzz::Breach("yaml tree", "a text that is not UTF-8");
            break;
        case YamlTree::Node::Kind::Sequence:
        case YamlTree::Node::Kind::Map:
        {
            // The root has depth 0, so a collection there is level 1; scalars and nulls add no
            // level.
            if (step.depth + 1 > YamlTree::MaxDepth)
                Fuzz::Breach("yaml tree", "a walk goes deeper than the bound");
            bool sequence = node.kind == YamlTree::Node::Kind::Sequence;
            if (sequence ? !step.other.IsSequence() : !step.other.IsMap())
                Fuzz::Breach("yaml tree", "a collection that yaml-cpp reads as another kind");
            std::size_t count = sequence ? node.children.size() : node.children.size() / 2;
            // Checked before the loop indexes children by position. A map stores key and value in
            // turn: 6 children make 3 pairs, and an odd number fails.
            if (node.children.size() % (sequence ? 1 : 2) != 0 || step.other.size() != count)
                Fuzz::Breach("yaml tree", "a collection of another size than yaml-cpp's");
            std::size_t i = 0;
            // Entries are matched by position, so both sides must keep the same order, map pairs
            // included.
            for (auto it = step.other.begin(); it != step.other.end(); ++it, ++i)
            {
                if (sequence)
                {
                    todo.push_back({node.children[i], *it, step.depth + 1});
                    continue;
                }
                todo.push_back({node.children[2 * i], it->first, step.depth + 1});
                todo.push_back({node.children[2 * i + 1], it->second, step.depth + 1});
            }
            break;
        }
        }
    }
}

} // namespace

void FuzzYamlTree(std::string_view bytes)
{
    std::optional<YamlTree::Tree> tree;
    try
    {
        tree.emplace(YamlTree::Parse(bytes));
    }
    catch (const LevelFormatError&)
    {
        return;
    }
    if (!tree->Root())
        Fuzz::Breach("yaml tree", "a tree without a root");
    // The same parser, building its own nodes: the first document.
    YAML::Node loaded = YAML::Load(std::string(bytes));
    // The load above is outside the try, so text that only yaml-cpp rejects throws out of this
    // function.
    Compare(*tree->Root(), loaded);
}
