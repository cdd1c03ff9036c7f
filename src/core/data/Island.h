#pragma once

#include "core/items/Field.h"
#include "core/items/Node.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Core::Data
{

// The fields of a list that hold an arc (or that hold none), in list order, picked out while they
// are enumerated. A hand-made range rather than std::views::filter, which clang 14 cannot compile
// against libstdc++ 12 (the fuzzers build with clang).
class FieldRange
{
public:
    class Iterator
    {
    public:
        using value_type = Items::Field*;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(Items::Field* const* at, Items::Field* const* end, bool withArc)
            : _at(at), _end(end), _withArc(withArc)
        {
            Skip();
        }
        Items::Field* operator*() const { return *_at; }
        Iterator& operator++()
        {
            ++_at;
            Skip();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._at == b._at; }

    private:
        void Skip()
        {
            while (_at != _end && (*_at)->HasArc() != _withArc)
                ++_at;
        }

        Items::Field* const* _at = nullptr;
        Items::Field* const* _end = nullptr;
        bool _withArc = true;
    };

    FieldRange(const std::vector<Items::Field*>& fields, bool withArc) : _fields(fields), _withArc(withArc) {}
    Iterator begin() const { return Iterator(Data(), Data() + _fields.size(), _withArc); }
    Iterator end() const { return Iterator(Data() + _fields.size(), Data() + _fields.size(), _withArc); }

private:
    Items::Field* const* Data() const { return _fields.data(); }

    const std::vector<Items::Field*>& _fields;
    bool _withArc;
};

// A group of nodes that arcs connect, with the fields that touch them (with or without an arc).
//
// Islands are compared by identity, never by content. The island set owns them; an island points
// at nodes and fields of its board without owning them. Member sets enumerate in the order their
// members were added. An island made for a single node lists the fields that node had then;
// fields to nodes placed later appear once a Split rebuilds it.
class Island
{
    struct PrivateTag
    {
        explicit PrivateTag() = default;
    };

public:
    // The node alone, with the node's current fields.
    explicit Island(Items::Node& node);
    // For Split: takes both sets as they are.
    Island(PrivateTag, Items::NodeSet connectedNodes, Items::FieldSet connectedFields);
    Island(const Island&) = delete;
    Island& operator=(const Island&) = delete;

    const Items::NodeSet& ConnectedNodes() const { return _connectedNodes; }
    // Some node of the island is the final node.
    bool IsFinal() const;
    // The island's fields that hold an arc, in set order; evaluated when enumerated.
    FieldRange Inskirts() const { return FieldRange(_connectedFields.values_container(), true); }
    // The island's fields that hold no arc, in set order; evaluated when enumerated.
    FieldRange Outskirts() const { return FieldRange(_connectedFields.values_container(), false); }
    bool Contains(const Items::Node& node) const { return _connectedNodes.contains(&node); }

    // Adds this island's nodes and fields to island and returns island; this island is unchanged.
    Island& Join(Island& island) const;
    // Called after the arc has left field: this island becomes the part around the field's parent
    // node and the part around its connected node is returned as a new island. When other arcs
    // still join the two nodes, both hold the same nodes.
    std::unique_ptr<Island> Split(const Items::Field& field);

    // Depth-first search over arcs from start to end, visiting the neighbours below and to the
    // left (fields whose parent is the neighbour) before those above and to the right, each in the
    // node's field order. On success the route found first is appended to path running from end
    // back to start; on failure path is unchanged. nodes collects the visited nodes. The walk
    // keeps its own stack, so long chains of nodes cannot exhaust the call stack.
    static bool FindPath(Items::Node& start, Items::Node& end, Items::NodeSet& nodes,
                         std::vector<Items::Node*>& path);

    // "[(0,0),(2,0)]": the nodes in set order.
    std::string ToString() const;

private:
    // Every node that arcs connect to start goes into nodes, every field touching one of them
    // into fields, in depth-first order (parents before connected ends at each node).
    static void FindConnected(Items::Node& start, Items::NodeSet& nodes, Items::FieldSet& fields);

    Items::FieldSet _connectedFields;
    Items::NodeSet _connectedNodes;
};

} // namespace Core::Data
