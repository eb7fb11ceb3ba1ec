#pragma once

#include "Workspace.h"

namespace tbx {

enum class PlayerOrder { AtoZ, ZtoA, MostSelected, LeastSelected };

// Putting the player lines in order by name or by matches.
class Positioning {
public:
    explicit Positioning(Workspace& workspace) : w(workspace) {}

    // Named lines first in the order; the view goes back to the first page. Returns
    // `focus` when the lines were put in order.
    [[nodiscard]] FocusAfter positionPlayers(PlayerOrder order,
                                             FocusAfter focus = FocusAfter::VisibleEditor);
    // Moves the line of the player shown as `wanted` (the Players menu's item `index`:
    // a space and the name) to the current line's place. The menu lists the lines in
    // grid order, so the search starts at row `index`.
    void movePlayerHere(int index, const QString& wanted);

private:
    // Moves lines without a name below the named ones; `stopAtFirstNamed` for A to Z.
    void sinkEmptyLines(bool stopAtFirstNamed);
    Workspace& w;
};

} // namespace tbx
