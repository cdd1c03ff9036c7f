/*
 * Registers field views in one insertion-ordered map keyed by position and direction, with a
 * lookup that reports a miss (TryGetField) and one that throws (operator[]).
 */
#include "view/data/FieldViewMap.h"

#include <stdexcept>

namespace View::Data
{

std::vector<Items::FieldView*> FieldViewMap::Fields() const
{
    std::vector<Items::FieldView*> fields;
    fields.reserve(_fieldMap.size());
    for (const auto& [key, field] : _fieldMap)
        fields.push_back(field);
    return fields;
}

void FieldViewMap::Reset(const FieldViewMap& source)
{
    if (&source == this)
        return;
    // Copies keys, order and pointers, so both maps then name the same view objects; earlier
    // registrations here are dropped.
    _fieldMap = source._fieldMap;
}

bool FieldViewMap::TryGetField(Core::Data::Point pos, Core::Data::Direction dir,
                               Items::FieldView*& field) const
{
    const auto it = _fieldMap.find(Core::Data::PointDir(pos, dir));
    field = it == _fieldMap.end() ? nullptr : it->second;
    return it != _fieldMap.end();
}

void FieldViewMap::Add(Core::Data::Point pos, Core::Data::Direction dir, Items::FieldView* field)
{
    const Core::Data::PointDir key(pos, dir);
    // emplace leaves an existing entry untouched and reports false, so a single call both tests
    // for the key and inserts it.
    if (!_fieldMap.emplace(key, field).second)
        throw std::invalid_argument("FieldViewMap: a field is already registered under " + key.ToString());
}

void FieldViewMap::Clear()
{
    _fieldMap.clear();
}

Items::FieldView* FieldViewMap::operator[](const Core::Data::PointDir& key) const
{
    const auto it = _fieldMap.find(key);
    if (it == _fieldMap.end())
        throw std::out_of_range("FieldViewMap: no field is registered under " + key.ToString());
    return it->second;
}

} // namespace View::Data
