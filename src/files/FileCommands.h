#pragma once

#include <QString>
#include <optional>

namespace tbx {

class FrmTombolix;

// What clearBoard takes away.
enum class ClearMode { SelectedNumbers, PicksAndCounts, Players };

// The File menu's commands and the routines they share.
class FileCommands {
public:
    explicit FileCommands(FrmTombolix& form) : f(form) {}

    // Save (asks for a file name for a game without one). For now a placeholder
    // that saves nothing and returns false, until the File menu's commands arrive.
    bool save();
    // Clears part of the board for another game.
    void clearBoard(ClearMode mode);
    // Before saving to another drive: makes sure the file can be reached. For now a
    // placeholder that takes the file as reachable.
    void checkSaveDrive();
    // The per-game folder beside the program, created when missing or empty;
    // nothing when no game file is open. Errors are ignored.
    std::optional<QString> prepareGameFolder();

private:
    FrmTombolix& f;
};

} // namespace tbx
