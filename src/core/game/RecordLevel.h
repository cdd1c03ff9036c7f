#pragma once

#include "core/data/Point.h"
#include "core/game/Level.h"
#include "core/game/Puzzle.h"

#include <optional>

namespace Core::Game
{

// The current state of a live puzzle as a fresh level record, the one the game saves after every
// move. Building a board from it (GameBoardBuilder) and playing its start pull from its start node
// gives the same board again: the same nodes, the same arcs in their fields and the same held arc,
// the player on the same island, and the same counters.
//
// - name, description, tutorial, translations and win count come from the puzzle's own record;
//   number and timeElapsed are the caller's (the board controller counts time itself);
// - nodes: every node of the board in the board's order; finalNode: the first final node;
// - arcs: the fields of the lying arcs in the board's order, then, while an arc is held, the field
//   it was pulled from, so the held arc is recorded where it came from;
// - startPull: the held arc's pull direction, None with a free hand;
// - moves and movesBestScore: the puzzle's counters.
//
// startNode: while an arc is held, the node the pull was made from (the player stands there), so
// the start pull takes the same arc again. With a free hand, lastPullNode, the node of the
// caller's last free-hand swipe, when it is a node of the player's island; otherwise the node the
// player stands on (the start node until the first move). A swipe that was refused may name a
// node off the island, which would put the player on the wrong island when the record is played
// again; such a node is passed over.
//
// A record may not start on its final node (the board builder refuses it), and only a won puzzle
// that is played on can put the player there: then another node of the player's island is the
// start node, and an arc held after a pull onto the final node is recorded lying in its field.
// Either way the record stays a won board with the same counters.
Level RecordLevel(const Puzzle& puzzle, int number, double timeElapsed,
                  std::optional<Data::Point> lastPullNode = std::nullopt);

} // namespace Core::Game
