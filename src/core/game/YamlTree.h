#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// A YAML document as a small tree with hard bounds, for texts that come from outside the game.
//
// yaml-cpp builds anchors and aliases as shared nodes without a limit, so a small document could
// stand for an enormous one. The tree keeps an alias as a second reference to the anchored node
// (nothing is copied) and counts every node as often as it is referenced, so that a walk over
// the tree visits at most MaxNodes nodes and goes at most MaxDepth collections deep, aliases
// followed. An alias inside the node it refers to (a cycle) is refused, and so is a text that is
// not valid UTF-8.
namespace Core::Game::YamlTree
{

inline constexpr std::size_t MaxDocumentBytes = 8u * 1024u * 1024u;
inline constexpr std::size_t MaxNodes = 1'000'000;
inline constexpr std::size_t MaxDepth = 64;

struct Node
{
    enum class Kind : std::uint8_t
    {
        Null,
        Scalar,
        Sequence,
        Map,
    };
    Kind kind = Kind::Null;
    // 0-based place in the text.
    int line = 0;
    int column = 0;
    // A scalar's text.
    std::string text;
    // Sequence: the items. Map: key, value, key, value, ...
    std::vector<const Node*> children;
};

class Tree
{
public:
    Tree() = default;
    Tree(Tree&&) noexcept = default;
    Tree& operator=(Tree&&) noexcept = default;
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // Never null for a tree that Parse returned.
    const Node* Root() const { return _root; }

private:
    friend class Builder;
    std::deque<Node> _nodes;
    const Node* _root = nullptr;
};

// The first document of the text. Throws LevelFormatError ("line L, column C: what", 1-based)
// for bad YAML, an empty document and a document beyond the bounds above.
Tree Parse(std::string_view text);

// Throws LevelFormatError with the node's place and the text.
[[noreturn]] void FailAt(const Node& node, std::string_view what);

} // namespace Core::Game::YamlTree
