#pragma once

namespace tbx {

class FrmTombolix;

// Putting the player lines in order by name or by matches.
class Positioning {
public:
    explicit Positioning(FrmTombolix& form) : f(form) {}

    // 0 A to Z, 1 Z to A, 3 Most Selected, 4 Least Selected (2 only resets the view).
    void positionPlayers(int index);
    // Moves the line of the player named by MnuMovex(index) to the current line's place.
    void movePlayerHere(int index);

private:
    // Moves lines without a name below the named ones; `stopAtFirstNamed` for A to Z.
    void sinkEmptyLines(bool stopAtFirstNamed);
    FrmTombolix& f;
};

} // namespace tbx
