#pragma once

namespace tbx {

class FrmTombolix;

enum class PlayerOrder { AtoZ, ZtoA, MostSelected, LeastSelected };

// Where the keyboard focus goes once the lines are in order: to the visible editor, or
// left where it is (numbers typed into the selection grid keep going there).
enum class FocusAfter { VisibleEditor, Unchanged };

// Putting the player lines in order by name or by matches.
class Positioning {
public:
    explicit Positioning(FrmTombolix& form) : f(form) {}

    // Named lines first in the order; the view goes back to the first page.
    void positionPlayers(PlayerOrder order, FocusAfter focus = FocusAfter::VisibleEditor);
    // Moves the line of the player named by MnuMovex(index) to the current line's place.
    void movePlayerHere(int index);

private:
    // Moves lines without a name below the named ones; `stopAtFirstNamed` for A to Z.
    void sinkEmptyLines(bool stopAtFirstNamed);
    FrmTombolix& f;
};

} // namespace tbx
