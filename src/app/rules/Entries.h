#pragma once

#include "Workspace.h"

#include <QString>

namespace tbx {

class PickTools;

// Committing and validating what is typed into the overlay editors.
class Entries {
public:
    Entries(Workspace& workspace, PickTools& pickTools) : w(workspace), m_pickTools(pickTools) {}

    // What committing a name did: nothing, a name written, or the name emptied, which
    // takes the line's picks with it (the window then empties the name editor).
    enum class NameCommit { Unchanged, Named, Emptied };
    // Writes the name editor's `typed` text into the current line.
    [[nodiscard]] NameCommit commitName(const QString& typed);
    // Checks the pick editor's `typed` text and writes it into the cell it covers.
    // Sets entryRejected when the user chose to correct a refused pick.
    void commitPick(const QString& typed);

private:
    void refusePick(const QString& message);
    bool lineHoldsPick(int row, int exceptCol = -1) const;
    Workspace& w;
    PickTools& m_pickTools;
};

} // namespace tbx
