/*
 * Keeps the fields between neighbouring nodes, building them around one node and removing them
 * again. For each direction it looks for the nearest node, drops the field the node already has
 * that way and registers a new one. The builder owns the fields; its end-point map, field set and
 * occupied-point map hold plain pointers to them, and crossing fields point to each other. Removal
 * must therefore clear all of these before the field is destroyed.
 */
#include "core/builders/FieldBuilder.h"

#include "core/data/DirectionExtensions.h"
#include "core/data/Directions.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Core::Builders
{

using Items::Field;
using Items::Node;

void FieldBuilder::BuildFields(Node& node, const Items::NodeMap& nodeMap)
{
    for (Data::Direction dir : Data::Directions::All())
        AddField(node, dir, nodeMap);
}

void FieldBuilder::DestroyFields(Node& node)
{
    // The node's map changes while its fields are removed.
    std::vector<Field*> fields;
    fields.reserve(node.Fields().size());
    for (const auto& [dir, field] : node.Fields())
        fields.push_back(field);
    for (Field* field : fields)
        RemoveField(field);
}

Field* FieldBuilder::GetFieldAt(Data::Point fieldPos, Data::Direction fieldDir) const
{
    auto it = _fieldMap.find(Data::PointDir(fieldPos, fieldDir));
    return it != _fieldMap.end() ? it->second : nullptr;
}

void FieldBuilder::AddField(Node& node, Data::Direction dir, const Items::NodeMap& nodeMap)
{
    // With no node in reach nothing changes, and a field already held in this direction stays.
    Node* other = NearestNode(node, dir, nodeMap);
    if (other == nullptr)
        return;
    std::int32_t length = node.GetDistance(*other);
    auto existing = node.Fields().find(dir);
    // The old field goes first, so the new one along the same line doesn't record an overlap with
    // it.
    if (existing != node.Fields().end())
        RemoveField(existing->second);

    // A field runs from its lower or left node whichever end asked for it. A search left from
    // (4,0) that finds (1,0) makes the node at (1,0) the parent, with length 3.
    bool downLeft = Data::DirectionExtensions::IsDownLeft(dir);
    Node& parent = downLeft ? *other : node;
    Node& connected = downLeft ? node : *other;
    auto owned = std::make_unique<Field>(length, parent, connected);
    Field& field = *owned;
    _ownedFields.emplace(&field, std::move(owned));

    // Registered under both ends, so GetFieldAt finds it from either. An entry another field held
    // under the same key is overwritten.
    _fieldMap[field.PointDir()] = &field;
    _fieldMap[field.ConnectedPointDir()] = &field;
    _fields.insert(&field);
    AddOccupied(field);
}

Node* FieldBuilder::NearestNode(const Node& start, Data::Direction dir, const Items::NodeMap& nodeMap)
{
    // A zero step would find the start node itself as its own neighbour.
    Data::Point step = Data::DirectionExtensions::ToPoint(dir);
    if (step == Data::Point::Zero)
        return nullptr;
    Data::Point pos = start.Position();
    // Starts at 1 to skip the start node and stops before MaxLength, so the farthest node found is
    // MaxLength - 1 away. The 64-bit sums can't wrap before the range check below.
    for (std::int64_t k = 1; k < Field::MaxLength; ++k)
    {
        std::int64_t x = pos.x + k * step.x;
        std::int64_t y = pos.y + k * step.y;
        if (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max() ||
            y < std::numeric_limits<std::int32_t>::min() || y > std::numeric_limits<std::int32_t>::max())
            return nullptr;
        auto it = nodeMap.find(Data::Point(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)));
        if (it != nodeMap.end())
            return it->second.get();
    }
    return nullptr;
}

void FieldBuilder::RemoveField(Field* field)
{
    if (field == nullptr)
        return;
    // A pointer this builder doesn't own is ignored, so nothing is removed for it.
    auto owned = _ownedFields.find(field);
    if (owned == _ownedFields.end())
        return;
    field->DisconnectNodes();
    // A newer field may have taken over the key, so an entry is erased only while it still points
    // to this field.
    auto eraseKey = [this, field](const Data::PointDir& key)
    {
        auto it = _fieldMap.find(key);
        if (it != _fieldMap.end() && it->second == field)
            _fieldMap.erase(it);
    };
    eraseKey(field->PointDir());
    eraseKey(field->ConnectedPointDir());
    _fields.erase(field);
    // Needs the overlap list to find successors, so it runs before RemoveOverlap.
    RemoveOccupied(*field);
    RemoveOverlap(*field);
    // Destroys the field, so this comes after every use of it.
    _ownedFields.erase(owned);
}

void FieldBuilder::AddOccupied(Field& field)
{
    // Only the points strictly between the nodes count: length 4 covers three of them, length 1
    // none. Fields that merely share a node don't overlap.
    for (std::int32_t i = 1; i < field.Length(); ++i)
    {
        Data::Point p = field.Position().Next(i, field.Direction());
        // The first field to cover a point keeps it; a later one is linked to that holder instead.
        auto [it, added] = _occupiedFields.try_emplace(p, &field);
        if (!added)
            AddOverlap(field, *it->second);
    }
}

void FieldBuilder::RemoveOccupied(Field& field)
{
    // A point the removed field was first to cover may still lie inside a field that crosses it
    // there; that field takes the point over, so later fields through it still see the crossing.
    for (std::int32_t i = 1; i < field.Length(); ++i)
    {
        Data::Point p = field.Position().Next(i, field.Direction());
        auto it = _occupiedFields.find(p);
        if (it == _occupiedFields.end() || it->second != &field)
            continue;
        Field* successor = nullptr;
        for (Field* crossing : field.Overlap())
        {
            Data::Point d = p - crossing->Position();
            std::int32_t along = d.x != 0 ? d.x : d.y;
            // The point must lie ahead of the crossing field's start and before its far end. From
            // (2,0) with length 4 along y, (2,3) gives 3 and is covered, while (2,4) is the end
            // node.
            if (d.IsDirection() && d.ToDirection() == crossing->Direction() && along < crossing->Length())
            {
                successor = crossing;
                break;
            }
        }
        if (successor != nullptr)
            it->second = successor;
        else
            _occupiedFields.erase(it);
    }
}

void FieldBuilder::AddOverlap(Field& f1, Field& f2)
{
    // Linked both ways, so whichever field is removed first can find the other and erase itself
    // there.
    f1.MutableOverlap().insert(&f2);
    f2.MutableOverlap().insert(&f1);
}

void FieldBuilder::RemoveOverlap(Field& field)
{
    for (Field* crossing : field.Overlap())
        crossing->MutableOverlap().erase(&field);
}

} // namespace Core::Builders
