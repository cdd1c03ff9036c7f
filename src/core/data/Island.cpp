#include "core/data/Island.h"

#include "core/items/Arc.h"

#include <cstddef>

namespace Core::Data
{

namespace
{

// One node of a depth-first walk: its fields that hold an arc (its connections), scanned twice,
// first for the parent ends and then for the connected ends.
struct Frame
{
    Items::Node* node;
    std::size_t index = 0;

    // The neighbour the scan reaches next, or null when both scans are done; advances the scan.
    Items::Node* Next()
    {
        const Items::FieldsByDirection& fields = node->Fields();
        std::size_t n = fields.size();
        while (index < 2 * n)
        {
            const Items::Field* field = (fields.begin() + (index < n ? index : index - n))->second;
            bool parents = index < n;
            ++index;
            if (field->HasArc())
                return parents ? &field->ParentNode() : &field->ConnectedNode();
        }
        return nullptr;
    }
};

} // namespace

Island::Island(Items::Node& node)
{
    _connectedNodes.insert(&node);
    for (const auto& [dir, field] : node.Fields())
        _connectedFields.insert(field);
}

Island::Island(PrivateTag, Items::NodeSet connectedNodes, Items::FieldSet connectedFields)
    : _connectedFields(std::move(connectedFields)), _connectedNodes(std::move(connectedNodes))
{
}

bool Island::IsFinal() const
{
    for (const Items::Node* node : _connectedNodes)
        if (node->Final())
            return true;
    return false;
}

Island& Island::Join(Island& island) const
{
    if (&island == this)
        return island;
    island._connectedNodes.reserve(island._connectedNodes.size() + _connectedNodes.size());
    island._connectedFields.reserve(island._connectedFields.size() + _connectedFields.size());
    for (Items::Node* node : _connectedNodes)
        island._connectedNodes.insert(node);
    for (Items::Field* field : _connectedFields)
        island._connectedFields.insert(field);
    return island;
}

std::unique_ptr<Island> Island::Split(const Items::Field& field)
{
    // Either part may hold every node of the island (when the field lay on a cycle).
    std::size_t nodeCount = _connectedNodes.size();
    std::size_t fieldCount = _connectedFields.size();
    _connectedNodes.clear();
    _connectedFields.clear();
    FindConnected(field.ParentNode(), _connectedNodes, _connectedFields);
    Items::NodeSet nodes;
    Items::FieldSet fields;
    nodes.reserve(nodeCount);
    fields.reserve(fieldCount);
    FindConnected(field.ConnectedNode(), nodes, fields);
    return std::make_unique<Island>(PrivateTag{}, std::move(nodes), std::move(fields));
}

void Island::FindConnected(Items::Node& start, Items::NodeSet& nodes, Items::FieldSet& fields)
{
    std::vector<Frame> stack;
    auto enter = [&](Items::Node& node)
    {
        nodes.insert(&node);
        for (const auto& [dir, field] : node.Fields())
            fields.insert(field);
        stack.push_back(Frame{&node});
    };
    enter(start);
    while (!stack.empty())
    {
        Items::Node* next = stack.back().Next();
        if (next == nullptr)
            stack.pop_back();
        else if (!nodes.contains(next))
            enter(*next);
    }
}

bool Island::FindPath(Items::Node& start, Items::Node& end, Items::NodeSet& nodes,
                      std::vector<Items::Node*>& path)
{
    std::vector<Frame> stack;
    // Marks the node visited; true when it is the end, otherwise its scan goes on the stack.
    auto enter = [&](Items::Node& node)
    {
        nodes.insert(&node);
        if (node == end)
            return true;
        stack.push_back(Frame{&node});
        return false;
    };
    if (enter(start))
    {
        path.push_back(&end);
        return true;
    }
    while (!stack.empty())
    {
        Items::Node* next = stack.back().Next();
        if (next == nullptr)
            stack.pop_back();
        else if (!nodes.contains(next) && enter(*next))
        {
            // Unwind: the end first, then every node on the way back to start.
            path.push_back(&end);
            for (auto it = stack.rbegin(); it != stack.rend(); ++it)
                path.push_back(it->node);
            return true;
        }
    }
    return false;
}

std::string Island::ToString() const
{
    std::string text = "[";
    bool first = true;
    for (const Items::Node* node : _connectedNodes)
    {
        if (!first)
            text += ",";
        text += node->ToString();
        first = false;
    }
    return text + "]";
}

} // namespace Core::Data
