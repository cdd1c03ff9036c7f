#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "core/data/PointDir.h"

#include <cstddef>
#include <tsl/ordered_map.h>
#include <vector>

namespace View::Items
{
class FieldView;
}

namespace View::Data
{

// The field views of one board by node position and direction. Each field view is registered
// under both of its ends, (Position, Direction) and (ConnectedPosition, opposite of Direction), so
// the key (p, d) names the field that leaves the node at p in direction d. The map holds the
// views without owning them; registrations enumerate in the order they were added.
class FieldViewMap
{
public:
    FieldViewMap() = default;
    FieldViewMap(const FieldViewMap&) = delete;
    FieldViewMap& operator=(const FieldViewMap&) = delete;

    // Every registered view, once per registered end (so each field twice on a full board).
    std::vector<Items::FieldView*> Fields() const;
    // Number of registrations.
    std::size_t Count() const { return _fieldMap.size(); }

    // Becomes a copy of source's registrations (a map reset from itself stays as it is).
    void Reset(const FieldViewMap& source);
    // The view under (pos, dir) into field; false (and field null) when nothing is registered there.
    bool TryGetField(Core::Data::Point pos, Core::Data::Direction dir, Items::FieldView*& field) const;
    // Registers field under (pos, dir). Throws std::invalid_argument, and registers nothing, when
    // the key is taken.
    void Add(Core::Data::Point pos, Core::Data::Direction dir, Items::FieldView* field);
    void Clear();

    // The view under key; throws std::out_of_range when nothing is registered there.
    Items::FieldView* operator[](const Core::Data::PointDir& key) const;

private:
    tsl::ordered_map<Core::Data::PointDir, Items::FieldView*, Core::Data::PointDirHash> _fieldMap;
};

} // namespace View::Data
