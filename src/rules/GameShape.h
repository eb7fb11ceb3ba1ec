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

private:
    FrmTombolix& f;
};

} // namespace tbx
