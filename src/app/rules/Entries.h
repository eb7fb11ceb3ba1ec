#pragma once

#include <QString>

namespace tbx {

class FrmTombolix;

// Committing and validating what is typed into the overlay editors.
class Entries {
public:
    explicit Entries(FrmTombolix& form) : f(form) {}

    // Checks the visible editor's text and writes it into the cell it covers.
    // Sets entryRejected when the user chose to correct a refused pick.
    void commitEntry();

private:
    void commitName();
    void commitPick();
    bool refusePick(const QString& message);
    bool lineHoldsPick(int row, int exceptCol = -1) const;
    FrmTombolix& f;
};

} // namespace tbx
