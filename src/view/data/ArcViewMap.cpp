/*
 * Keeps two indexes of the same registrations in step: an insertion-ordered map answers lookups by
 * position and direction, and per-position groups answer which arcs leave a node. Add and Remove
 * change both, and Clear empties both. Single lookups here read the ordered map; only GetArcs
 * hands out a group.
 */
#include "view/data/ArcViewMap.h"

#include <stdexcept>

namespace View::Data
{

std::vector<Items::ArcView*> ArcViewMap::Arcs() const
{
    std::vector<Items::ArcView*> arcs;
    arcs.reserve(_arcMap.size());
    for (const auto& [key, arc] : _arcMap)
        arcs.push_back(arc);
    return arcs;
}

void ArcViewMap::Reset(const ArcViewMap& source)
{
    if (&source == this)
        return;
    // Re-adding entry by entry rebuilds the groups in source's registration order; empty groups of
    // source are not carried over.
    Clear();
    for (const auto& [key, arc] : source._arcMap)
        Add(key.Point(), key.Direction(), arc);
}

bool ArcViewMap::ContainsArc(Core::Data::Point pos, Core::Data::Direction dir) const
{
    return _arcMap.contains(Core::Data::PointDir(pos, dir));
}

const ArcsByDirection& ArcViewMap::GetArcs(Core::Data::Point pos)
{
    return _arcSet[pos];
}

bool ArcViewMap::TryGetArc(Core::Data::Point pos, Core::Data::Direction dir, Items::ArcView*& arc) const
{
    const auto it = _arcMap.find(Core::Data::PointDir(pos, dir));
    arc = it == _arcMap.end() ? nullptr : it->second;
    return it != _arcMap.end();
}

void ArcViewMap::Add(Core::Data::Point pos, Core::Data::Direction dir, Items::ArcView* arc)
{
    const Core::Data::PointDir key(pos, dir);
    const auto group = _arcSet.find(pos);
    // Both indexes are checked before either is changed, so a throw leaves them as they were.
    if (_arcMap.contains(key) || (group != _arcSet.end() && group->second.contains(dir)))
        throw std::invalid_argument("ArcViewMap: an arc is already registered under " + key.ToString());
    _arcMap.emplace(key, arc);
    _arcSet[pos].insert(dir, arc);
}

bool ArcViewMap::Remove(Core::Data::Point pos, Core::Data::Direction dir)
{
    // erase keeps the order of the other registrations.
    _arcMap.erase(Core::Data::PointDir(pos, dir));
    const auto group = _arcSet.find(pos);
    return group != _arcSet.end() && group->second.erase(dir);
}

// Destroys the groups, so references obtained from GetArcs end here; the views themselves are left
// alone.
void ArcViewMap::Clear()
{
    _arcMap.clear();
    _arcSet.clear();
}

Items::ArcView* ArcViewMap::operator[](const Core::Data::PointDir& key) const
{
    const auto it = _arcMap.find(key);
    if (it == _arcMap.end())
        throw std::out_of_range("ArcViewMap: no arc is registered under " + key.ToString());
    return it->second;
}

} // namespace View::Data
