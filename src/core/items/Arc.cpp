/*
 * Keeps an arc's link to the field it lies in and answers questions about its place through that
 * field. Push and Pull change the link, telling the fields and remembering the previous one. While
 * the arc is held _field is null: the position and node queries throw through Lying, whereas
 * Direction, GetHashCode and ToString have answers of their own.
 */
#include "core/items/Arc.h"

#include "core/items/Field.h"
#include "core/items/Node.h"

#include <stdexcept>

namespace Core::Items
{

// Copies the length only; the arc is connected to a field by Push.
Arc::Arc(const Items::Field& field) : _length(field.Length()) {}

const Items::Field& Arc::Lying() const
{
    // The message can use ToString because that works without a field, giving for example "PULLED
    // [2]".
    if (_field == nullptr)
        throw std::logic_error("Arc: " + ToString() + " lies in no field");
    return *_field;
}

Data::Point Arc::Position() const
{
    return Lying().ParentNode().Position();
}

Data::Direction Arc::Direction() const
{
    return _field != nullptr ? _field->Direction() : Data::Direction::None;
}

Data::Point Arc::ConnectedPosition() const
{
    return Lying().ConnectedNode().Position();
}

Node& Arc::ParentNode() const
{
    return Lying().ParentNode();
}

Node& Arc::ConnectedNode() const
{
    return Lying().ConnectedNode();
}

Node& Arc::Root(Data::Direction dir) const
{
    return Lying().Root(dir);
}

void Arc::Push(Items::Field& field)
{
    if (_field != nullptr)
        _field->DisconnectArc(*this);
    // The old field is told first, while _field still names it. Pushing a held arc sets _prevField
    // to null, since _field was null.
    _prevField = _field;
    _field = &field;
    field.ConnectArc(*this);
}

void Arc::Pull()
{
    if (_field != nullptr)
        _field->DisconnectArc(*this);
    // Keeps the field the arc came from, which RecordLevel reads for a held arc. A second Pull
    // without a Push between would replace it with null.
    _prevField = _field;
    _field = nullptr;
}

bool Arc::Equals(const IBoardItem* other) const
{
    // A null pointer or another kind of item casts to null and compares unequal.
    const auto* arc = dynamic_cast<const Arc*>(other);
    return arc != nullptr && Equals(*arc);
}

bool Arc::Equals(const Arc& other) const
{
    if (_field == nullptr)
        return true;
    return other._field != nullptr && *_field == *other._field;
}

std::int32_t Arc::GetHashCode() const
{
    return _field != nullptr ? _field->GetHashCode() : 0;
}

std::string Arc::ToString() const
{
    return _field != nullptr ? _field->ToString() : "PULLED [" + std::to_string(_length) + "]";
}

} // namespace Core::Items
