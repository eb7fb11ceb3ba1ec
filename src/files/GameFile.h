#pragma once

#include <QString>

namespace tbx {

class FrmTombolix;

// The game file: the encrypted database behind an open game and its format.
// The database layer is not built yet; until it is, no game file can be
// opened, and the routines that need an open game do nothing.
class GameFile {
public:
    explicit GameFile(FrmTombolix& form) : f(form) {}

    // Opens a game file exclusively with the game password; false when it cannot be opened.
    bool openGameDatabase(const QString& path);
    // Reads the open game file into the board; raises AppError on failure.
    void loadGame();
    // Writes the board into the open game file; false when nothing was saved.
    bool saveGame();
    void closeDatabase();

private:
    FrmTombolix& f;
};

} // namespace tbx
