#pragma once

namespace tbx {

class FrmTombolix;

// The game's size: highest number, player columns and rows.
class GameShape {
public:
    explicit GameShape(FrmTombolix& form) : f(form) {}

    // Appends a formatted line. Mode 0 (Add Row) inserts it at the current line
    // and sets the scroll range; mode 1 leaves placing it to the caller.
    void addRow(int mode);
    // Both scroll bars cover the rows: 0 .. Rows x 24 - 576, with their steps.
    void setScrollRange();
    // Player columns from item i of MnuColx ("5", "10", "15", "20", "-", "6"). The
    // loader runs it with `loading` set and finishes the board itself.
    void setPlayerColumns(int index, bool loading = false);
    // Removes the last grid line (the loader shrinking the board to a file's lines).
    void removeLastLine();

private:
    FrmTombolix& f;
};

} // namespace tbx
