#pragma once

#include "core/data/Direction.h"
#include "core/data/Point.h"
#include "core/data/PointDir.h"
#include "view/data/ArcsByDirection.h"

#include <cstddef>
#include <tsl/ordered_map.h>
#include <unordered_map>
#include <vector>

namespace View::Items
{
class ArcView;
}

namespace View::Data
{

// The arc views of one board by node position and direction. Each arc view is registered under
// both of its ends, (Position, Direction) and (ConnectedPosition, opposite of Direction), so the
// key (p, d) names the arc that leaves the node at p in direction d. The same registrations are
// also kept grouped by position (GetArcs). A position keeps its (possibly empty) group once it has
// one, until Clear or Reset.
//
// The map holds the views without owning them; registrations enumerate in the order they were
// added.
class ArcViewMap
{
public:
    ArcViewMap() = default;
    ArcViewMap(const ArcViewMap&) = delete;
    ArcViewMap& operator=(const ArcViewMap&) = delete;

    // Every registered view, once per registered end (so each arc twice on a full board).
    std::vector<Items::ArcView*> Arcs() const;
    // Number of registrations.
    std::size_t Count() const { return _arcMap.size(); }
    // Number of positions that have a group, empty ones included.
    std::size_t PositionCount() const { return _arcSet.size(); }

    // Becomes a copy of source's registrations (a map reset from itself stays as it is).
    void Reset(const ArcViewMap& source);
    bool ContainsArc(Core::Data::Point pos, Core::Data::Direction dir) const;
    // The arcs that leave pos, by direction. A position without a group gets an empty one, kept
    // for it, so later additions at pos show in the returned group.
    const ArcsByDirection& GetArcs(Core::Data::Point pos);
    // The view under (pos, dir) into arc; false (and arc null) when nothing is registered there.
    bool TryGetArc(Core::Data::Point pos, Core::Data::Direction dir, Items::ArcView*& arc) const;
    // Registers arc under (pos, dir). Throws std::invalid_argument, and registers nothing, when the
    // key is taken.
    void Add(Core::Data::Point pos, Core::Data::Direction dir, Items::ArcView* arc);
    // Drops the registration under (pos, dir); whether pos's group held dir. Nothing registered
    // there: false, and nothing changes.
    bool Remove(Core::Data::Point pos, Core::Data::Direction dir);
    void Clear();

    // The view under key; throws std::out_of_range when nothing is registered there.
    Items::ArcView* operator[](const Core::Data::PointDir& key) const;

private:
    tsl::ordered_map<Core::Data::PointDir, Items::ArcView*, Core::Data::PointDirHash> _arcMap;
    // Node-based, so a group handed out by GetArcs stays where it is while others are added.
    std::unordered_map<Core::Data::Point, ArcsByDirection, Core::Data::PointHash> _arcSet;
};

} // namespace View::Data
