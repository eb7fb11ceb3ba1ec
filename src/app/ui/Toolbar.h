#pragma once

#include "board/Keys.h"
#include "platform/Dialogs.h"

#include <QString>
#include <optional>

namespace tbx {

class FrmTombolix;

// The toolbar buttons, CmdTool(0) to CmdTool(25).
inline constexpr int ToolFileMenu = 0;
inline constexpr int ToolNewGame = 1;
inline constexpr int ToolOpen = 2;
inline constexpr int ToolSave = 3;
inline constexpr int ToolPrint = 4;
inline constexpr int ToolSpreadsheet = 5;
inline constexpr int ToolPlayerMenu = 6;
inline constexpr int ToolPositionPlayers = 7;
inline constexpr int ToolAddRow = 8;
inline constexpr int ToolDeleteRow = 9;
inline constexpr int ToolOptionsMenu = 10;
inline constexpr int ToolHighlight = 11; // shows the last selected number
inline constexpr int ToolHighestNumber = 12;
inline constexpr int ToolPlayerColumns = 13;
inline constexpr int ToolGridOptions = 14;
inline constexpr int ToolToolsMenu = 15;
inline constexpr int ToolUndoChanges = 16;
inline constexpr int ToolClearSelected = 17;
inline constexpr int ToolMoveLeft = 18;
inline constexpr int ToolMoveRight = 19;
inline constexpr int ToolRemovePicks = 20;
inline constexpr int ToolQuickPicks = 21;
inline constexpr int ToolHelp = 22;
inline constexpr int ToolAbout = 23;
inline constexpr int ToolInfoMenu = 24;
inline constexpr int ToolCalendar = 25;
inline constexpr int ToolCount = 26;

// The row of toolbar buttons: what each does when clicked or right-clicked, the
// tool tips that follow the game, and the menus some of them open below themselves.
class Toolbar {
public:
    explicit Toolbar(FrmTombolix& form) : f(form) {}

    void click(int index);
    void mouseDown(int index, MouseButton button, int shift);
    // Tool tips that change with the game are set as the mouse moves over a button.
    void mouseMove(int index);
    // The blank menu-bar item: the disclaimer.
    void blankMenuClick();

    // The items of the File menu for the open game and its per-game folder.
    void prepareFileMenu();
    // The player menu's items for the current line and game.
    void preparePlayerMenu();
    // The help window at a topic ("index" is the contents).
    void openHelp(const QString& topic = QStringLiteral("index"));

    // Opens a menu below a toolbar button.
    void popupBelow(int index, const char* menuName,
                    const std::optional<PopupChoice>& defaultItem = std::nullopt);

private:
    void spreadsheet();
    // The about box's credits, marked as clicks on the selection grid would.
    void creditGame();
    void highestNumber();
    void playerColumns();
    // Yes or No to a question titled "Tombolix" with the information icon.
    bool confirm(const QString& text);
    // Shows a pop-up menu and returns the item chosen, without running it.
    std::optional<PopupChoice> choose(const QString& menuName, int x, int y);
    FrmTombolix& f;
};

} // namespace tbx
