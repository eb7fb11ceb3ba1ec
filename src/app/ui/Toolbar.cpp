/*
 * Runs the commands behind the toolbar: the left button goes through click, the other buttons
 * through mouseDown, which gives a few buttons a second function. A click first commits the
 * pending entry, then gives the focus back to the editor, and only then runs its command, so
 * commands work on a game that includes what was just typed. Commands report their result to
 * f.done, which finishes the action. Menus are prepared from the state of the game, the document
 * and the settings right before they pop up, because a popup holds only the items visible at that
 * moment. Changes that would clear the game ask first and clear only after a choice is made.
 */
#include "Toolbar.h"

#include "app/FrmTombolix.h"
#include "board/Keys.h"
#include "game/GameFiles.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/HelpViewer.h"

namespace tbx {

namespace {

const QString kContinue = QStringLiteral("\n\nDo you want to continue?");

// MnuHighPop opens to the right of its button at this height of the window.
constexpr int kHighestMenuTop = 650;

// Names the Close item that a menu gets as its default, which the popup draws bold.
PopupChoice closeItem(const char* menu, int index) {
    return PopupChoice{QString::fromUtf8(menu), index};
}

} // namespace

// Button rectangles are relative to the toolbar frame, so the frame's position is added: a frame
// at 10 and a button at 40 open the menu at x = 50. The index must be a valid one, as it is not
// checked here.
void Toolbar::popupBelow(int index, const char* menuName,
                         const std::optional<PopupChoice>& defaultItem) {
    const Button& b = f.CmdTool[static_cast<size_t>(index)];
    const int x = f.FrmTool.rect.left + b.rect.left;
    const int y = f.FrmTool.rect.top + b.rect.height;
    f.popupMenu(QString::fromUtf8(menuName), x, y, defaultItem);
}

// Only Yes counts as consent; closing the box in some other way is a refusal.
bool Toolbar::confirm(const QString& text) {
    return f.message(text, MsgIcon::Information, MsgButtons::YesNo) == MsgResult::Yes;
}

// The order matters: an unknown index does nothing at all, and a pending entry that cannot be
// committed keeps its editor and cancels the command.
void Toolbar::click(int index) {
    if (index < 0 || index >= ToolCount)
        return;
    f.autoPicture = AutoPicture::Normal;
    if (!f.editors.commitOrStay())
        return;
    // Open and Save keep the focus for their file dialogs; the calendar takes it when it
    // opens. Whether it opens is decided now: the editor taking the focus closes it.
    const bool calendarWasOpen = f.calendar.isOpen();
    if (index != ToolOpen && index != ToolSave && !(index == ToolCalendar && !calendarWasOpen))
        f.done(FocusAfter::VisibleEditor);

    Board& b = f.board;
    // Asked by the few commands that need them, not by every click.
    const auto selected = [&b] { return b.game().anyDrawn(); };
    // Both questions are evaluated inside the cases, after the commit above, so a pick entered by
    // this very click already counts.
    const auto picks = [&b] { return b.game().anyPicks(); };
    switch (index) {
    case ToolFileMenu:
        prepareFileMenu();
        f.popupMenu(QStringLiteral("MnuFile"), f.FrmTool.rect.left,
                    f.FrmTool.rect.top + f.CmdTool[ToolFileMenu].rect.height,
                    closeItem("MnuFiles", FilesClose));
        break;
    case ToolNewGame:
        // The command runs first and its return value tells f.done how to finish; the same pattern
        // serves the other commands below.
        f.done(f.fileCommands.newGame());
        break;
    case ToolOpen:
        f.done(f.fileCommands.open());
        break;
    case ToolSave:
        f.done(f.fileCommands.save());
        break;
    case ToolPrint:
        f.printDialog.openForPrint();
        break;
    case ToolSpreadsheet:
        spreadsheet();
        break;
    case ToolPlayerMenu:
        preparePlayerMenu();
        popupBelow(ToolPlayerMenu, "MnuPlayBtn", closeItem("MnuPlayers", PlayersClose));
        break;
    case ToolPositionPlayers: {
        // Ordering by most or least selected compares picks with drawn numbers, so it needs both.
        // Otherwise only the alphabetical orders remain, without the separator.
        const bool byMatches = selected() && picks();
        for (int i : {PosSeparator, PosMostSelected, PosLeastSelected})
            f.menus.MnuPosPop[static_cast<size_t>(i)].visible = byMatches;
        popupBelow(ToolPositionPlayers, "MnuPlayersPop", closeItem("MnuPosPop", PosPopClose));
        break;
    }
    case ToolAddRow:
        f.done(f.gameShape.addRowCommand());
        break;
    case ToolDeleteRow:
        f.done(f.gameShape.deleteRow());
        break;
    case ToolOptionsMenu:
        f.numberGrid.prepareOptionsMenu();
        popupBelow(ToolOptionsMenu, "MnuOptions", closeItem("MnuOpt", OptClose));
        break;
    case ToolHighlight:
        // No f.done here: setMarkingMode calls it itself.
        f.numberGrid.toggleMarkingMode();
        break;
    case ToolHighestNumber:
        highestNumber();
        break;
    case ToolPlayerColumns:
        playerColumns();
        break;
    case ToolGridOptions:
        popupBelow(ToolGridOptions, "MnuGridPop", closeItem("MnuGridPops", GridPopsClose));
        break;
    case ToolToolsMenu:
        f.numberGrid.prepareToolsMenu();
        popupBelow(ToolToolsMenu, "MnuTool", closeItem("MnuTools", ToolsClose));
        break;
    case ToolUndoChanges:
        f.done(f.fileCommands.undoChanges());
        break;
    case ToolClearSelected:
        // The state is tested again at the click, so the command is skipped when nothing is drawn,
        // whatever the button looks like. The cases below guard themselves in the same way.
        if (selected())
            f.done(f.selectionTools.clearSelected());
        break;
    case ToolMoveLeft:
    case ToolMoveRight:
        // Both arrows share one command, and the index decides the side. Matched picks exist only
        // with both drawn numbers and picks.
        if (selected() && picks())
            f.done(f.selectionTools.moveMatchedPicks(index == ToolMoveLeft ? PickSide::Left
                                                                           : PickSide::Right));
        break;
    case ToolRemovePicks:
        if (picks())
            f.done(f.pickTools.removeAllPicks());
        break;
    case ToolQuickPicks:
        if (b.hasPlayers())
            f.done(f.pickTools.quickPickAll());
        break;
    case ToolHelp:
        openHelp();
        break;
    case ToolAbout:
        // The main window is disabled before the about window appears. While it is, the automatic
        // draw does not take the focus when it ends and Paging::goToLine does nothing.
        f.enabled = false;
        f.about.show();
        break;
    case ToolInfoMenu:
        f.infoBar.showMenu();
        break;
    case ToolCalendar:
        // Uses the state noted before the editor took the focus. Asking isOpen here would find the
        // calendar already closed and open it again, so the button could never close it.
        if (calendarWasOpen)
            f.calendar.close();
        else
            f.calendar.open();
        break;
    default:
        break;
    }
}

// A state of "1" rules spreadsheets out, even for a saved game. An unsaved game is only offered a
// save: this method ends after it, and the spreadsheet takes another click.
void Toolbar::spreadsheet() {
    if (f.settings.spreadsheetState() == QLatin1String("1")) {
        f.message(QStringLiteral("Excel Version 8.0 (Exel 97) or higher is required to make a "
                                 "spreadsheet."),
                  MsgIcon::Warning);
        return;
    }
    if (!f.document.path.isEmpty()) {
        f.printDialog.spreadsheetCommand();
        return;
    }
    if (confirm(QStringLiteral("Spreadsheets can only be made for saved games.\n\n"
                               "Do you want to save this game now?")))
        f.done(f.fileCommands.saveAs());
}

// Works in the order ask, choose, clear, change. The question comes first when there is something
// to lose, but nothing is cleared until a different number has been chosen, so backing out at
// either step leaves the game intact.
void Toolbar::highestNumber() {
    Board& b = f.board;
    const bool selected = b.game().anyDrawn();
    const bool picks = b.game().anyPicks();
    if (selected || picks) {
        // Names just what would be lost: drawn numbers, picks or both.
        const QString what = selected && picks
                                 ? QStringLiteral("winning selections and player picks")
                             : selected ? QStringLiteral("winning selections")
                                        : QStringLiteral("player picks");
        if (!confirm(QStringLiteral("Changing the highest number will clear the ") + what +
                     QLatin1Char('.') + kContinue))
            return;
    }
    const Button& button = f.CmdTool[ToolHighestNumber];
    const std::optional<PopupChoice> choice =
        choose(QStringLiteral("MnuHighPop"),
               f.FrmTool.rect.left + button.rect.left + button.rect.width, kHighestMenuTop);
    if (!choice)
        return;
    // Only a new highest number clears the game: the list closed, or the number it already
    // has, leaves it as it was.
    if ((selected || picks) && f.gameShape.changesHighestNumber(choice->index)) {
        if (selected)
            f.done(f.selectionTools.clearSelected());
        if (picks)
            f.done(f.pickTools.removeAllPicks());
        f.platform.eventLoop.waitSeconds(0.1);
    }
    // The chosen item runs last, on a game already cleared, through the same route as a choice
    // from a menu.
    f.runMenuItem(*choice);
}

// A saved game cannot change its columns, so it is offered a new game instead and the method ends
// there; the columns then take another click. For an unsaved game, drawn numbers are cleared only
// if the choice differs from the current columns, and picks are not cleared here.
void Toolbar::playerColumns() {
    Board& b = f.board;
    if (!f.document.path.isEmpty()) {
        if (confirm(QStringLiteral("Player columns cannot be changed for saved games.\n"
                                   "You can start a new game with the same players, then set the "
                                   "player columns.\n\nDo you want to start a new game now?")))
            f.done(f.fileCommands.newGame());
        return;
    }
    const bool selected = b.game().anyDrawn();
    if (selected && !confirm(QStringLiteral("Changing player columns will clear the winning "
                                            "selections.") +
                             kContinue))
        return;
    const Button& button = f.CmdTool[ToolPlayerColumns];
    const std::optional<PopupChoice> choice =
        choose(QStringLiteral("MnuColHigh"), f.FrmTool.rect.left + button.rect.left,
               f.FrmTool.rect.top + button.rect.height);
    if (!choice)
        return;
    if (selected && f.gameShape.changesPlayerColumns(choice->index))
        f.done(f.selectionTools.clearSelected());
    f.runMenuItem(*choice);
}

// Returns the choice without acting on it, so that callers can clear the game first. It is empty
// when the menu is closed without a choice.
std::optional<PopupChoice> Toolbar::choose(const QString& menuName, int x, int y) {
    return f.platform.dialogs.popupMenu(f.menus.popup(menuName, std::nullopt), x, y);
}

// Fits the File menu to the open game. The items keep their state between openings, so each branch
// sets again what an earlier opening may have changed.
void Toolbar::prepareFileMenu() {
    Board& b = f.board;
    Menus& m = f.menus;
    MenuArray& files = m.MnuFiles;
    MenuItem& shell = files[FilesShell];
    MenuItem& textFile = m.MnuShell[ShellTextFile];
    MenuItem& spreadsheetFile = m.MnuShell[ShellSpreadsheetFile];
    if (!f.document.path.isEmpty()) {
        // Everything is switched on first, and the checks below then take away what does not
        // apply.
        shell.visible = true;
        textFile.visible = true;
        spreadsheetFile.visible = true;
        files[FilesComments].enabled = true;
        files[FilesSpreadsheet].enabled = true;
        const std::optional<QString> folder = f.workspace.prepareGameFolder();
        const QString name = b.game().name;
        // Without a game folder no file counts as present, so the whole submenu ends up hidden.
        auto present = [&](const QString& fileName) {
            return folder && f.platform.files.exists(*folder + QLatin1Char('/') + fileName);
        };
        if (!present(gamefiles::spreadsheetFileName(name)))
            spreadsheetFile.visible = false;
        // Relies on the spreadsheet item being settled above. If only the text report is missing,
        // its item goes; if both files are missing, the submenu itself goes, so it never opens
        // empty.
        if (!present(gamefiles::textReportFileName(name))) {
            if (spreadsheetFile.visible)
                textFile.visible = false;
            else
                shell.visible = false;
        }
    } else {
        shell.visible = false;
        files[FilesSpreadsheet].enabled = false;
        files[FilesComments].enabled = false;
    }
    // Must come after the branches above, since it overrides the enabling done for a saved game.
    if (f.settings.spreadsheetState() == QLatin1String("1"))
        files[FilesSpreadsheet].enabled = false;
    // The open game is not offered again.
    if (f.settings.lastGame() == f.document.path)
        m.MnuReCall[0].caption.clear();
    files[FilesRecall].visible = !m.MnuReCall[0].caption.isEmpty();
    // The separator stays as long as at least one of the two items beside it is shown.
    files[FilesRecallSeparator].visible = shell.visible || files[FilesRecall].visible;
}

void Toolbar::preparePlayerMenu() {
    Board& b = f.board;
    Menus& m = f.menus;
    MenuArray& p = m.MnuPlayers;
    // At MaxRows there is no room for another row, so the item disappears.
    p[PlayersAddRow].visible = b.GridData.rows() < MaxRows;
    const GameShape::DeleteOffer offer = f.gameShape.deleteOffer();
    p[PlayersDeleteRow].visible = offer.visible;
    // Moving down takes precedence over a name. Otherwise a line named Ann gives "Delete Ann", and
    // a line without a name gives "Delete Row".
    if (offer.moveDown)
        p[PlayersDeleteRow].caption = QStringLiteral("&Move Down");
    else if (!offer.name.isEmpty())
        p[PlayersDeleteRow].caption = QStringLiteral("&Delete ") + offer.name + QLatin1Char(' ');
    else
        p[PlayersDeleteRow].caption = QStringLiteral("&Delete Row ");
    // The same rule as for the position button in click, applied here to the submenu's own items.
    const bool ranked = b.game().anyDrawn() && b.game().anyPicks();
    for (int i : {PosSeparator, PosMostSelected, PosLeastSelected})
        m.MnuPos[static_cast<size_t>(i)].visible = ranked;
    p[PlayersRemovePlayers].visible = b.hasPlayers();
    p[PlayersSeparator].visible = p[PlayersRemovePlayers].visible;
}

void Toolbar::openHelp(const QString& topic) {
    f.platform.help.showHelp(f.platform.programFolder + QStringLiteral("/help"), topic);
}

void Toolbar::mouseDown(int index, MouseButton button, int shift) {
    Q_UNUSED(shift);
    // The left button is left to click, so that one press does not run two commands.
    if (button == MouseButton::Left)
        return;
    switch (index) {
    case ToolSave:
        // The automatic draw stops first, so no timer tick marks a number while the menu is open.
        f.autoSelect.stop();
        popupBelow(ToolSave, "MnuSave", closeItem("MnuPrompt", PromptClose));
        break;
    case ToolMoveLeft:
    case ToolMoveRight:
        // A pick typed but not yet entered goes in first: sorting reloads the editor.
        if (f.editors.commitOrStay())
            f.done(f.pickTools.sortAllPicks(index == ToolMoveLeft ? SortDirection::Ascending
                                                                  : SortDirection::Descending));
        break;
    case ToolAbout:
        creditGame();
        break;
    default:
        break;
    }
}

// An empty list means there is nothing to mark and the board is left alone. Otherwise the numbers
// are marked one by one as clicks would do it, moving the grid's current cell along.
void Toolbar::creditGame() {
    const std::vector<int> numbers = f.about.creditGame();
    if (numbers.empty())
        return;
    // The editor shows the credit line it stands on, so the clicks below find nothing to enter.
    f.editors.refreshCellEditor();
    for (int number : numbers) {
        const NumberCell cell = Board::numberCell(number);
        f.board.GridNum.setCurrent(cell.row, cell.col);
        // mark toggles, so each number must appear once in the list and not be drawn yet; a second
        // call would unmark it.
        f.numberGrid.mark(number);
    }
}

void Toolbar::mouseMove(int index) {
    // The clamp only keeps the lookup within the array. The switch below uses the index as given,
    // so one outside the range changes no tool tip.
    Button& button = f.CmdTool[static_cast<size_t>(std::clamp(index, 0, ToolCount - 1))];
    switch (index) {
    case ToolDeleteRow: {
        // Reads the line under the edit cell at each move, so the tip follows the name as the edit
        // row changes.
        const QString name = f.board.lineAt(f.board.editRow).name;
        button.toolTip = name.isEmpty() ? QStringLiteral(" Delete Row ")
                                        : QStringLiteral(" Delete ") + name + QLatin1Char(' ');
        break;
    }
    case ToolHighlight:
        // The tip names what a click would switch to, not the present mode: while highlighting is
        // checked it offers deleting.
        button.toolTip = f.menus.MnuOptNum[OptNumHighlight].checked
                             ? QStringLiteral(" Delete Selected ")
                             : QStringLiteral(" Highlight Selected ");
        break;
    case ToolCalendar:
        button.toolTip = QStringLiteral(" Calendar ");
        break;
    default:
        break;
    }
}

void Toolbar::blankMenuClick() {
    // Calls the dialogs directly because this box has a title of its own, which f.message is not
    // given.
    f.platform.dialogs.messageBox(
        QStringLiteral("Tombolix was written for amusement only!  \n"
                       "Any other use of this program may be prohibited by law.\n\n"
                       "Velmora Software accepts no responsibility for the way in which this "
                       "program is used."),
        QStringLiteral("Tombolix Disclaimer"), MsgIcon::Warning, MsgButtons::Ok);
}

} // namespace tbx
