/*
 * Parses one YAML document into a Tree while holding it to the size, node and depth limits. Parse
 * checks the byte size, then yaml-cpp sends its events to Builder, which creates nodes in the
 * tree's deque and keeps the unfinished collections on a stack. Each finished node goes through
 * Complete, which counts it, records its anchor and attaches it to its parent. Errors leave as
 * LevelFormatError, with the place in the text where one is known.
 */
#include "core/game/YamlTree.h"

#include "core/game/LevelFormatError.h"
#include "core/game/YamlScalars.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

namespace Core::Game::YamlTree
{

namespace
{

[[noreturn]] void FailAt(int line, int column, std::string_view what)
{
    throw LevelFormatError("line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1) +
                           ": " + std::string(what));
}

} // namespace

void FailAt(const Node& node, std::string_view what)
{
    FailAt(node.line, node.column, what);
}

// Builds the tree from yaml-cpp's events, counting as it goes.
class Builder : public YAML::EventHandler
{
public:
    // The tree is held by reference and must outlive the builder.
    explicit Builder(Tree& tree) : _tree(tree) {}

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}

    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override
    {
        // A leaf has size 1 and height 0, as height counts collections only.
        Complete(NewNode(mark, Node::Kind::Null), {1, 0}, anchor);
    }

    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override
    {
        auto found = _anchors.find(anchor);
        // An anchor is recorded when its node completes, so an alias inside that node does not
        // find it. This is what keeps cycles out of the tree.
        if (found == _anchors.end())
            FailAt(mark.line, mark.column, "an alias refers to the node that contains it");
        // The shared node brings its whole height along: with 63 collections open an alias to a
        // flat list reaches 64 and passes, with 64 open it fails.
        if (_open.size() + found->second.extent.height > MaxDepth)
            FailAt(mark.line, mark.column, DeeperThan());
        // Adds the anchored node's full size without making a node. The null anchor leaves the
        // recorded entry as it is.
        Complete(found->second.node, found->second.extent, YAML::NullAnchor);
    }

    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  const std::string& value) override
    {
        // Texts go back to the file as they came; broken bytes could not.
        if (!YamlScalars::IsUtf8(value))
            FailAt(mark.line, mark.column, "the text is not valid UTF-8");
        Node* node = NewNode(mark, Node::Kind::Scalar);
        node->text = value;
        Complete(node, {1, 0}, anchor);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override
    {
        Open(mark, Node::Kind::Sequence, anchor);
    }
    void OnSequenceEnd() override { Close(); }

    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override
    {
        Open(mark, Node::Kind::Map, anchor);
    }
    void OnMapEnd() override { Close(); }

private:
    // A node as a walk sees it, aliases followed: how many nodes, how many collections deep.
    struct Extent
    {
        std::size_t size;
        std::size_t height;
    };
    struct Frame
    {
        Node* node;
        Extent extent;
        YAML::anchor_t anchor;
    };
    struct Anchored
    {
        const Node* node;
        Extent extent;
    };

    static std::string DeeperThan()
    {
        return "the document is nested deeper than " + std::to_string(MaxDepth);
    }

    Node* NewNode(const YAML::Mark& mark, Node::Kind kind)
    {
        // The deque never moves its elements when it grows at the end, so pointers in children,
        // _open and _anchors stay valid. Access to _nodes comes from Tree's friend declaration,
        // which names the Builder of this namespace; in the anonymous namespace it would be a
        // different class.
        Node& node = _tree._nodes.emplace_back();
        node.kind = kind;
        node.line = mark.line;
        node.column = mark.column;
        return &node;
    }

    void Open(const YAML::Mark& mark, Node::Kind kind, YAML::anchor_t anchor)
    {
        // Tested before the push, so at most MaxDepth collections are ever open.
        if (_open.size() >= MaxDepth)
            FailAt(mark.line, mark.column, DeeperThan());
        Node* node = NewNode(mark, kind);
        // Counted on opening, so that a flood of unfinished collections hits the limit without
        // waiting for their ends.
        Count(*node, 1);
        _open.push_back({node, {1, 1}, anchor});
    }

    void Close()
    {
        Frame done = _open.back();
        _open.pop_back();
        // The collection and its items were counted as they came; Complete counts them again.
        _counted -= done.extent.size;
        Complete(done.node, done.extent, done.anchor);
    }

    // A finished node joins its parent (or becomes the root).
    void Complete(const Node* node, Extent extent, YAML::anchor_t anchor)
    {
        // Comes before the extent is added to the parent, so sizes stay within MaxNodes and cannot
        // overflow through aliases of aliases.
        Count(*node, extent.size);
        if (anchor != YAML::NullAnchor)
            _anchors[anchor] = {node, extent};
        if (_open.empty())
        {
            // With no collection open, the node is the document itself; the first one stays the
            // root.
            if (!_tree._root)
                _tree._root = node;
            return;
        }
        Frame& parent = _open.back();
        parent.node->children.push_back(node);
        parent.extent.size += extent.size;
        // A parent is one deeper than its deepest child: in [[1]] the inner list has height 1 and
        // the outer 2.
        parent.extent.height = std::max(parent.extent.height, extent.height + 1);
    }

    void Count(const Node& node, std::size_t size)
    {
        _counted += size;
        if (_counted > MaxNodes)
            FailAt(node, "the document holds more than " + std::to_string(MaxNodes) +
                             " nodes (aliases counted in full)");
    }

    Tree& _tree;
    std::vector<Frame> _open;
    std::unordered_map<YAML::anchor_t, Anchored> _anchors;
    // Nodes so far as a walk would see them, open collections counted with what they hold.
    std::size_t _counted = 0;
};

Tree Parse(std::string_view text)
{
    // Checked before the text is copied into the stream.
    if (text.size() > MaxDocumentBytes)
        throw LevelFormatError("the document is larger than " +
                               std::to_string(MaxDocumentBytes / (1024 * 1024)) + " MiB");
    Tree tree;
    Builder builder(tree);
    try
    {
        std::istringstream input{std::string(text)};
        YAML::Parser parser(input);
        parser.HandleNextDocument(builder);
    }
    catch (const YAML::Exception& e)
    {
        // Some parser errors carry no place. For the others msg is used because what() already has
        // yaml-cpp's own place in it.
        if (e.mark.is_null())
            throw LevelFormatError(e.msg);
        FailAt(e.mark.line, e.mark.column, e.msg);
    }
    if (!tree.Root())
        throw LevelFormatError("the document is empty");
    // Moving the tree hands over the deque's storage, so the root and child pointers still point
    // at its nodes.
    return tree;
}

} // namespace Core::Game::YamlTree
