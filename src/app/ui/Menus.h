#pragma once

#include <array>

#include "board/Controls.h"
#include "platform/Dialogs.h"

#include <QString>
#include <optional>

namespace tbx {

// Items of the menus that the program addresses by meaning. Separators, and the
// run-time items of the highest-number, player-column, recall and Players
// menus, are addressed by position.
inline constexpr int FilesNewGame = 0;
inline constexpr int FilesOpen = 2;
inline constexpr int FilesSave = 3;
inline constexpr int FilesSaveAs = 4;
inline constexpr int FilesPrint = 6;
inline constexpr int FilesComments = 7;
inline constexpr int FilesSpreadsheet = 8;
inline constexpr int FilesSpreadsheetSeparator = 9;
inline constexpr int FilesShell = 10;
inline constexpr int FilesRecall = 11;
inline constexpr int FilesRecallSeparator = 12;
inline constexpr int FilesExit = 13;
inline constexpr int FilesClose = 15;

// MnuPlayersCsv: players in and out as CSV, shown in the File menu after Spreadsheet...
inline constexpr int PlayersCsvSeparator = 0;
inline constexpr int PlayersCsvImport = 1;
inline constexpr int PlayersCsvExport = 2;

inline constexpr int ShellTextFile = 0;
inline constexpr int ShellSpreadsheetFile = 1;

inline constexpr int PlayersPositionBy = 0;
inline constexpr int PlayersAddRow = 2;
inline constexpr int PlayersDeleteRow = 3;
inline constexpr int PlayersRemovePlayers = 5;
inline constexpr int PlayersSeparator = 6;
inline constexpr int PlayersClose = 7;

// MnuPos and MnuPosPop.
inline constexpr int PosAtoZ = 0;
inline constexpr int PosZtoA = 1;
inline constexpr int PosSeparator = 2;
inline constexpr int PosMostSelected = 3;
inline constexpr int PosLeastSelected = 4;
inline constexpr int PosPopClose = 6;

inline constexpr int OptSelectedNumbers = 0;
inline constexpr int OptHighestNumber = 1;
inline constexpr int OptPlayerColumns = 2;
inline constexpr int OptGrid = 4;
inline constexpr int OptSound = 5;
inline constexpr int OptAutoPosition = 6;
inline constexpr int OptClose = 8;

inline constexpr int OptNumHighlight = 0;
inline constexpr int OptNumDelete = 1;

// MnuGrid and MnuGridPops.
inline constexpr int Grid3D = 0;
inline constexpr int GridFlat = 1;
inline constexpr int GridBoldFont = 3;
inline constexpr int GridDividerLines = 4;
inline constexpr int GridPopsClose = 6;

inline constexpr int ToolsUndoChanges = 0;
inline constexpr int ToolsUndoSeparator = 1;
inline constexpr int ToolsClearSelected = 2;
inline constexpr int ToolsMoveSelected = 3;
inline constexpr int ToolsSelectedSeparator = 4;
inline constexpr int ToolsRemovePicks = 5;
inline constexpr int ToolsQuickPicks = 6;
inline constexpr int ToolsSortPicks = 7;
inline constexpr int ToolsPicksSeparator = 8;
inline constexpr int ToolsClose = 9;

inline constexpr int MovWinLeft = 0;
inline constexpr int MovWinRight = 1;

inline constexpr int MovNumAscending = 0;
inline constexpr int MovNumDescending = 1;
// Checked while the current line's next sort is descending.
inline constexpr int MovNumPlayer = 2;

inline constexpr int PromptUnsavedGames = 0;
inline constexpr int PromptUnsavedChanges = 1;
inline constexpr int PromptAutoSave = 2;
inline constexpr int PromptClose = 4;

inline constexpr int InfosPlayers = 0;
inline constexpr int InfosStartDate = 1;
inline constexpr int InfosWeeks = 2;
inline constexpr int InfosClose = 4;

// MnuDraws: the draw's windows, shown in the information menu above Close.
inline constexpr int DrawsNearest = 0;
inline constexpr int DrawsIdentical = 1;
inline constexpr int DrawsLog = 2;

inline constexpr int HighLiteBackground = 0;
inline constexpr int HighLiteNumber = 1;
inline constexpr int HighLiteClose = 3;

// MnuColx and MnuColxPop: "5", "10", "15", "20", "-", "6".
inline constexpr int ColxTen = 1;

inline constexpr int NumxRemove = 0;
inline constexpr int NumxQuickPick = 1;
inline constexpr int NumxSort = 2;

inline constexpr int DataAddRow = 0;
inline constexpr int DataDeleteRow = 1;
inline constexpr int DataPicks = 3;
inline constexpr int DataPlayers = 4;
inline constexpr int DataCloseSeparator = 5;
inline constexpr int DataClose = 6;

// Every pop-up menu of the main window, as control arrays addressed by index.
// The check marks of the option items mirror the options (see Settings::mirrorMenus).
struct Menus {
    Menus();

    MenuArray MnuFiles;
    MenuArray MnuPlayersCsv;
    MenuArray MnuShell;
    MenuArray MnuReCall;
    MenuArray MnuPlayers;
    MenuArray MnuPos;
    MenuArray MnuPosPop;
    MenuArray MnuOpt;
    MenuArray MnuOptNum;
    MenuArray MnuHigh;
    MenuArray MnuColx;
    MenuArray MnuGrid;
    MenuArray MnuHighTool;
    MenuArray MnuColxPop;
    MenuArray MnuGridPops;
    MenuArray MnuTools;
    MenuArray MnuMovWin;
    MenuArray MnuMovNum;
    MenuArray MnuPrompt;
    MenuArray MnuInfos;
    MenuArray MnuDraws;
    MenuArray MnuHighLite;
    MenuArray MnuNumx;
    MenuArray MnuData;
    MenuArray MnuMovex; // the Players submenu of the line menu, built when it opens

    // The array of that name; nullptr for an unknown name.
    MenuArray* array(const QString& name);

    // Fills the highest-number and player-column menus (and their toolbar copies).
    void fillOptionMenus();

    // The menu as it pops up: visible items only, with their submenus, and the
    // default item drawn bold. Names: MnuFile, MnuPlayBtn, MnuPlayersPop,
    // MnuOptions, MnuHighPop, MnuColHigh, MnuGridPop, MnuTool, MnuSave, MnuInfo,
    // MnuHighSub.
    PopupMenu popup(const QString& menuName,
                    const std::optional<PopupChoice>& defaultItem = std::nullopt);
};

// Index of the highest-number item for H (25 -> 0, 54 -> 29).
inline int highIndex(int highest) {
    return highest - 25;
}

} // namespace tbx
