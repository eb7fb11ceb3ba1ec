/*
 * Builds the main window model, lays out its controls in twips and turns user events into calls on
 * the parts that do the work. A menu choice goes through runMenuItem and a route table to one
 * function, and commands that return a FocusAfter hand it to done(), which may put the focus back
 * in the editor. Focus changes go through setFocus, which stops the automatic draw timer, clears
 * the half-typed number or closes the calendar depending on the controls involved. Mouse handlers
 * first store the cell on the board's grid and then call the part concerned, so that order must
 * stay.
 */
#include "FrmTombolix.h"

#include "board/Keys.h"
#include "platform/Dialogs.h"

namespace tbx {

namespace {

// Tool tips of the toolbar buttons, blanks included.
constexpr const char* kToolTips[26] = {
    " File Menu ",
    " New Game ",
    " Open ",
    " Save ",
    " Print ",
    " Spreadsheet ",
    " Player Menu ",
    " Position Players ",
    " Add Row ",
    " Delete Row ",
    " Options Menu ",
    " Highlight Selected ",
    " Highest Number ",
    " Player Columns ",
    " Grid Options ",
    " Tools Menu ",
    " Undo Changes ",
    " Clear Selected ",
    " Move Selected Left ",
    " Move Selected Right ",
    " Remove Picks ",
    " Quick Picks ",
    " Help ",
    " About ",
    " Information Menu ",
    " Calendar ",
};

// Tells the narrow buttons (160 twips) from the ordinary ones (350 twips) when layoutControls
// places the toolbar.
bool isMenuButton(int i) {
    return i == ToolFileMenu || i == ToolPlayerMenu || i == ToolOptionsMenu || i == ToolToolsMenu ||
           i == ToolInfoMenu;
}

// What a click on each menu item runs: the first route naming the item's menu
// and its index (or any index) wins; items without a route do nothing.
constexpr int AnyItem = -1;
// The field run is a plain function pointer, so a lambda in the table cannot capture anything: all
// it needs must come through f and index. The index handed over is the one clicked, never AnyItem.
struct MenuRoute {
    const char* menu;
    int index;
    void (*run)(FrmTombolix& f, int index);
};

// Serves the Close items, which run no command. The unnamed int is there to match the signature of
// MenuRoute::run.
void focusEditor(FrmTombolix& f, int) {
    f.done(FocusAfter::VisibleEditor);
}
// The order is a template argument because a plain function pointer cannot carry it. Each order
// becomes its own function with the signature the table needs.
template <PlayerOrder order> void position(FrmTombolix& f, int) {
    f.done(f.positioning.positionPlayers(order));
}
// A named function rather than a lambda, since both MnuPlayers and MnuData route to it. The same
// goes for deleteRow.
void addRow(FrmTombolix& f, int) {
    f.done(f.gameShape.addRowCommand());
}
void deleteRow(FrmTombolix& f, int) {
    f.done(f.gameShape.deleteRow());
}
// Shared by the Player item of MnuMovNum and the Sort item of MnuNumx.
void sortLine(FrmTombolix& f, int) {
    f.done(f.pickTools.sortLinePicks());
}
// The Players submenu lists the names as the grid shows them, after one space.
void movePlayer(FrmTombolix& f, int index) {
    // The route accepts any index, so it is checked against the current submenu before use; an
    // index outside it does nothing. The caption is passed on as it stands, leading space
    // included.
    const MenuArray& items = f.menus.MnuMovex;
    if (index >= 0 && index < static_cast<int>(items.size()))
        f.positioning.movePlayerHere(index, items[static_cast<size_t>(index)].caption);
}

// Import and Export Players: the calendar closes (an import also stops the automatic
// draw) and a pending entry is kept before the file dialog opens.
void playersCsv(FrmTombolix& f, int index) {
    f.calendar.close();
    if (index == PlayersCsvImport)
        f.autoSelect.stop();
    // When the entry cannot be committed the command ends here, with the calendar already closed
    // and, for an import, the automatic draw already stopped.
    if (!f.editors.commitOrStay())
        return;
    // The import gets the desktop's confirmImport hook, so the user can look at the preview before
    // anything is taken over.
    f.done(index == PlayersCsvImport ? f.playersFile.importPlayers(f.confirmImport)
                                     : f.playersFile.exportPlayers());
}

// Menus with an AnyItem row have just that one row here: a later row for the same menu would never
// be reached. Rows that call f.done() wrap commands returning a FocusAfter; the others call parts
// that see to the focus themselves, or open a window or dialog. A new menu item needs a row here,
// or clicking it has no effect.
const MenuRoute kMenuRoutes[] = {
    {"MnuFiles", FilesNewGame, [](FrmTombolix& f, int) { f.done(f.fileCommands.newGame()); }},
    {"MnuFiles", FilesOpen, [](FrmTombolix& f, int) { f.done(f.fileCommands.open()); }},
    {"MnuFiles", FilesSave, [](FrmTombolix& f, int) { f.done(f.fileCommands.save()); }},
    {"MnuFiles", FilesSaveAs, [](FrmTombolix& f, int) { f.done(f.fileCommands.saveAs()); }},
    {"MnuFiles", FilesPrint, [](FrmTombolix& f, int) { f.printDialog.openForPrint(); }},
    {"MnuFiles", FilesComments, [](FrmTombolix& f, int) { f.done(f.fileCommands.comments()); }},
    {"MnuFiles", FilesSpreadsheet, [](FrmTombolix& f, int) { f.printDialog.spreadsheetCommand(); }},
    {"MnuFiles", FilesExit, [](FrmTombolix& f, int) { f.startup.shutdown(); }},
    {"MnuFiles", FilesClose, focusEditor},
    {"MnuPlayersCsv", PlayersCsvImport, playersCsv},
    {"MnuPlayersCsv", PlayersCsvExport, playersCsv},
    {"MnuShell", ShellTextFile,
     [](FrmTombolix& f, int) { f.done(f.fileCommands.openTextReportFile()); }},
    {"MnuShell", ShellSpreadsheetFile,
     [](FrmTombolix& f, int) { f.done(f.fileCommands.openSpreadsheetFile()); }},
    {"MnuReCall", AnyItem, [](FrmTombolix& f, int) { f.done(f.recall.recallGame()); }},
    {"MnuInfos", AnyItem, [](FrmTombolix& f, int i) { f.infoBar.menuClick(i); }},
    {"MnuDraws", DrawsNearest, [](FrmTombolix& f, int) { f.infoBar.showNearest(); }},
    {"MnuDraws", DrawsIdentical, [](FrmTombolix& f, int) { f.showIdenticalWindow(); }},
    {"MnuDraws", DrawsLog, [](FrmTombolix& f, int) { f.infoBar.showDrawLog(); }},
    {"MnuOpt", AnyItem, [](FrmTombolix& f, int i) { f.settings.mnuOptClick(i); }},
    {"MnuGrid", AnyItem, [](FrmTombolix& f, int i) { f.settings.mnuGridClick(i); }},
    {"MnuGridPops", AnyItem, [](FrmTombolix& f, int i) { f.settings.mnuGridPopsClick(i); }},
    {"MnuPrompt", AnyItem, [](FrmTombolix& f, int i) { f.settings.mnuPromptClick(i); }},
    {"MnuHighLite", AnyItem, [](FrmTombolix& f, int i) { f.settings.mnuHighLiteClick(i); }},
    {"MnuOptNum", OptNumHighlight,
     [](FrmTombolix& f, int) { f.numberGrid.setMarkingMode(MarkingMode::Highlight); }},
    {"MnuOptNum", OptNumDelete,
     [](FrmTombolix& f, int) { f.numberGrid.setMarkingMode(MarkingMode::Delete); }},
    {"MnuPos", PosAtoZ, position<PlayerOrder::AtoZ>},
    {"MnuPos", PosZtoA, position<PlayerOrder::ZtoA>},
    {"MnuPos", PosMostSelected, position<PlayerOrder::MostSelected>},
    {"MnuPos", PosLeastSelected, position<PlayerOrder::LeastSelected>},
    {"MnuPosPop", PosAtoZ, position<PlayerOrder::AtoZ>},
    {"MnuPosPop", PosZtoA, position<PlayerOrder::ZtoA>},
    {"MnuPosPop", PosMostSelected, position<PlayerOrder::MostSelected>},
    {"MnuPosPop", PosLeastSelected, position<PlayerOrder::LeastSelected>},
    {"MnuPosPop", PosPopClose, focusEditor},
    {"MnuMovex", AnyItem, movePlayer},
    {"MnuHigh", AnyItem, [](FrmTombolix& f, int i) { f.done(f.gameShape.setHighestNumber(i)); }},
    {"MnuHighTool", AnyItem,
     [](FrmTombolix& f, int i) { f.done(f.gameShape.setHighestNumber(i)); }},
    {"MnuColx", AnyItem, [](FrmTombolix& f, int i) { f.done(f.gameShape.setPlayerColumns(i)); }},
    {"MnuColxPop", AnyItem, [](FrmTombolix& f, int i) { f.done(f.gameShape.setPlayerColumns(i)); }},
    {"MnuTools", ToolsUndoChanges,
     [](FrmTombolix& f, int) { f.done(f.fileCommands.undoChanges()); }},
    {"MnuTools", ToolsClearSelected,
     [](FrmTombolix& f, int) { f.done(f.selectionTools.clearSelected()); }},
    {"MnuTools", ToolsRemovePicks,
     [](FrmTombolix& f, int) { f.done(f.pickTools.removeAllPicks()); }},
    {"MnuTools", ToolsQuickPicks, [](FrmTombolix& f, int) { f.done(f.pickTools.quickPickAll()); }},
    {"MnuTools", ToolsClose, focusEditor},
    {"MnuMovWin", MovWinLeft,
     [](FrmTombolix& f, int) { f.done(f.selectionTools.moveMatchedPicks(PickSide::Left)); }},
    {"MnuMovWin", MovWinRight,
     [](FrmTombolix& f, int) { f.done(f.selectionTools.moveMatchedPicks(PickSide::Right)); }},
    {"MnuMovNum", MovNumAscending,
     [](FrmTombolix& f, int) { f.done(f.pickTools.sortAllPicks(SortDirection::Ascending)); }},
    {"MnuMovNum", MovNumDescending,
     [](FrmTombolix& f, int) { f.done(f.pickTools.sortAllPicks(SortDirection::Descending)); }},
    {"MnuMovNum", MovNumPlayer, sortLine},
    {"MnuNumx", NumxRemove, [](FrmTombolix& f, int) { f.done(f.pickTools.removeLinePicks()); }},
    {"MnuNumx", NumxQuickPick, [](FrmTombolix& f, int) { f.done(f.pickTools.quickPickLine()); }},
    {"MnuNumx", NumxSort, sortLine},
    {"MnuPlayers", PlayersAddRow, addRow},
    {"MnuPlayers", PlayersDeleteRow, deleteRow},
    {"MnuPlayers", PlayersRemovePlayers,
     [](FrmTombolix& f, int) { f.done(f.gameShape.removePlayers()); }},
    {"MnuPlayers", PlayersClose, focusEditor},
    {"MnuData", DataAddRow, addRow},
    {"MnuData", DataDeleteRow, deleteRow},
    {"MnuData", DataClose, focusEditor},
};

} // namespace

// Members are built in the order the header declares them, whatever the order of this list.
// Settings reads platform.settings in its constructor, so platform must stay declared ahead of it.
// GameFile receives fileCommands before that object is built, so its constructor may keep the
// reference but must not use it. The same care applies to parts given *this: members declared
// after them do not exist yet.
FrmTombolix::FrmTombolix(const Platform& p, Colour windowBackground)
    : platform(p), board(windowBackground), settings(*this), startup(*this), editors(*this),
      commandWindow(*this),
      identicalWatch(board), workspace{board,    document,      options,
                                       platform, commandWindow, identicalWatch},
      pickTools(workspace), positioning(workspace), marking(workspace, positioning),
      entries(workspace, pickTools), gameShape(workspace, pickTools), selectionTools(workspace),
      autoSelect(*this), numberGrid(*this), gameFile(workspace, gameShape, fileCommands),
      fileCommands(workspace, gameFile, pickTools, selectionTools),
      recall(workspace, gameFile, fileCommands), playersFile(workspace, gameShape), toolbar(*this),
      calendar(*this), infoBar(*this), about(platform, board, document), paging(*this),
      keyboard(*this), printDialog(*this) {
    // The grids show drawn numbers in the chosen marking mode.
    options.onChanged = [this] {
        // Runs after every option setter, so code that changes an option need not update the
        // board's marking mode or the check marks itself.
        board.markingMode = options.markingMode();
        settings.mirrorMenus();
    };
    // The options' initial values come from member initialisers, which do not call onChanged, so
    // the menus need this first pass.
    settings.mirrorMenus();
    layoutControls();
}

// Rectangles are left, top, width, height. Those of controls inside a frame count from the corner
// of that frame, so moving FrmTool takes its buttons along.
void FrmTombolix::layoutControls() {
    const ColourRoles& c = board.colours;

    // Toolbar: groups file (0-5), players (6-9), options (10-14), tools (15-21),
    // help (22, 23) and information (24 with the information bar at the right end).
    FrmTool.rect = {2190, 1455, 9285, 310};
    FrmTool.backColor = c.window;
    constexpr int kGap = 85;
    // x is the left edge of the next button and grows by the button's width, plus a gap before
    // each group after the first. The file group takes 160 + 5 * 350 = 1910, so the player menu
    // button starts at 1910 + 85 = 1995.
    int x = 0;
    for (int i = 0; i <= ToolInfoMenu; ++i) {
        if (i == ToolPlayerMenu || i == ToolOptionsMenu || i == ToolToolsMenu || i == ToolHelp ||
            i == ToolInfoMenu)
            x += kGap;
        Button& b = CmdTool[static_cast<size_t>(i)];
        b.rect = {x, 0, isMenuButton(i) ? 160 : 350, 310};
        // The tips are looked up by button number, so the order of kToolTips and the Tool
        // constants must change together.
        b.toolTip = QString::fromUtf8(kToolTips[i]);
        b.backColor = c.window;
        x += b.rect.width;
    }
    // The loop stops at ToolInfoMenu. The calendar button lies in the information bar instead of
    // the row, so its tip and rectangle are set by hand.
    Button& calendarButton = CmdTool[ToolCalendar];
    calendarButton.toolTip = QString::fromUtf8(kToolTips[25]);
    calendarButton.visible = false;
    CmdTool[ToolHighlight].backColor = c.highlight;
    CmdTool[ToolHighlight].bold = true;
    CmdTool[ToolRemovePicks].caption = QStringLiteral("10");
    CmdTool[ToolRemovePicks].bold = true;
    CmdTool[ToolQuickPicks].caption = QStringLiteral("18");
    CmdTool[ToolQuickPicks].bold = true;
    CmdTool[ToolSpreadsheet].bold = true;
    CmdTool[ToolUndoChanges].enabled = false;

    // Information bar at the right end of the toolbar.
    const int barLeft = FrmTool.rect.width - 1060 - 20;
    // Counted from the toolbar's left edge, the bar starts at 9285 - 1060 - 20 = 8205, which
    // leaves 20 twips free at the right.
    LblPlayers[InfoFrame].rect = {barLeft, 0, 1060, 315};
    LblPlayers[InfoFrame].border = true;
    LblPlayers[InfoPlayers].rect = {barLeft + 50, 60, 960, 210};
    // Both labels fill the same rectangle and are opaque, so when both are visible one hides the
    // other.
    LblPlayers[InfoWeeks].rect = LblPlayers[InfoPlayers].rect;
    for (Label& l : LblPlayers) {
        l.backColor = c.normalBackground;
        l.foreColor = c.text;
        l.transparent = false;
    }
    CmbStart.rect = {barLeft, 0, 1050, 315};
    CmbStart.visible = false;
    CmbStart.backColor = c.normalBackground;
    CmbStart.foreColor = c.text;
    CmbStart.transparent = false; // it covers the labels beneath it
    // Keeps 30 twips between the button and the right edge of CmbStart: it starts at 8205 + 840 =
    // 9045 and ends at 9225, while the box ends at 9255.
    calendarButton.rect = {barLeft + 1050 - 180 - 30, 30, 180, 250};

    CmdAuto.rect = {300, 60, 1695, 1700};
    CmdAuto.visible = false;
    CmdAuto.backColor = c.normalBackground;
    CmdAuto.toolTip = QStringLiteral(" Start Auto Select ");
    CmdHide.visible = false;

    LblGame.rect = {0, 0, 0, 195};
    LblGame.bold = true;
    LblGame.foreColor = c.text;
    LblCr.foreColor = c.text;
    LblRow.foreColor = c.text;

    FrmTxtNum = Frame{{0, 0, 915, 285}, false, c.normalBackground};
    FrmPlayer = Frame{{0, 0, 1515, 290}, false, c.nameBackground};
    // The outline lies 15 twips inside its frame: 15 + 885 + 15 = 915, the width of FrmTxtNum.
    // Resize the frame, the outline and the text boxes together.
    ShpNum = Shape{{15, 15, 885, 255}, 0x000040C0, 3};
    ShpPlayer = Shape{{15, 15, 1485, 255}, 0x000040C0, 3};
    // Both pick editors get the same size and accept at most two characters.
    for (TextBox* t : {&TxtNumx, &TxtNumf}) {
        t->rect = {45, 45, 820, 200};
        t->maxLength = 2;
    }
    // Both name editors accept at most 16 characters.
    for (TextBox* t : {&TxtPlayerx, &TxtPlayerf}) {
        t->rect = {45, 45, 1425, 200};
        t->maxLength = 16;
    }

    constexpr Colour kOutline = 0x00FFFF00;
    FrmLine[OutlineTop] = Frame{{0, 0, 10740, 50}, false, kOutline};
    FrmLine[OutlineBottom] = Frame{{0, 0, 10740, 50}, false, kOutline};
    FrmLine[OutlineLeft] = Frame{{0, 0, 280, 225}, false, kOutline};
    FrmLine[OutlineRight] = Frame{{0, 0, 50, 270}, false, kOutline};
    LblLine.bold = true;

    FrmDate = Frame{{0, 0, 2150, 2370}, false, c.normalBackground};
    // Must come after FrmDate has been assigned: that assignment replaces the whole frame and
    // would wipe out anything set on it earlier.
    calendar.layoutFrame();
}

MsgResult FrmTombolix::message(const QString& text, MsgIcon icon, MsgButtons buttons) {
    return workspace.message(text, icon, buttons);
}

// Any other value leaves the focus where it is.
void FrmTombolix::done(FocusAfter after) {
    if (after == FocusAfter::VisibleEditor)
        editors.focusVisibleEditor();
}

// The notice is dismissed and the editor focused before the window opens, and both happen even
// when the desktop has set no hook. The test is needed because calling an empty std::function
// throws.
void FrmTombolix::showIdenticalWindow() {
    identicalWatch.dismissNotice();
    done(FocusAfter::VisibleEditor);
    if (showIdentical)
        showIdentical();
}

void FrmTombolix::setFocus(FocusTarget target, int index) {
    // The index counts for toolbar buttons alone. Elsewhere it becomes 0, so that
    // setFocus(TxtNumf, 3) and setFocus(TxtNumf) compare as the same focus.
    const Focus next{target, target == FocusTarget::CmdTool ? index : 0};
    // Setting the focus where it already is runs no handlers; otherwise the text would be selected
    // again and the calendar toggled.
    if (next == focus)
        return;
    const Focus previous = focus;
    // The new focus is stored before the handlers run, so a handler that reads it or moves it
    // again starts from the right place. gotFocus comes last, and nothing afterwards overwrites
    // what it did.
    focus = next;
    lostFocus(previous);
    gotFocus(next);
}

// Timer1 drives the automatic draw, so the draw pauses as soon as the focus leaves its button.
void FrmTombolix::lostFocus(const Focus& old) {
    if (old.target == FocusTarget::CmdAuto)
        Timer1.enabled = false;
}

// Targets that fall to the default, such as the two grids, keep the number being typed and leave
// the calendar as it is.
void FrmTombolix::gotFocus(const Focus& now) {
    switch (now.target) {
    case FocusTarget::TxtNumf:
        board.typedNumber = 0;
        calendar.close();
        TxtNumf.selectAll();
        break;
    case FocusTarget::TxtPlayerf:
        board.typedNumber = 0;
        calendar.close();
        TxtPlayerf.selectAll();
        break;
    case FocusTarget::CmdTool:
        board.typedNumber = 0;
        // The calendar button's own click opens or closes the calendar. Closing it here first
        // would turn a closing click into an opening one.
        if (now.index != ToolCalendar)
            calendar.close();
        break;
    case FocusTarget::CmbStart:
        // The start-date box opens (or closes) the calendar as its button does.
        toolbar.click(ToolCalendar);
        break;
    case FocusTarget::CmdAuto:
    case FocusTarget::CmdHide:
        board.typedNumber = 0;
        calendar.close();
        break;
    case FocusTarget::ScrollHgt:
    case FocusTarget::ScrollPage:
        paging.scrollBarGotFocus();
        break;
    default:
        break;
    }
}

// A position outside the cells, such as row -1, is ignored and leaves the last mouse cell
// unchanged. Any button records the cell, but just the left one makes it current, and both happen
// before paging acts on the click.
void FrmTombolix::onGridDataMouseDown(MouseButton button, int shift, int row, int col) {
    Grid& g = board.GridData;
    if (row < 0 || row >= g.rows() || col < 0 || col >= g.cols())
        return;
    g.mouseRow = row;
    g.mouseCol = col;
    if (button == MouseButton::Left)
        g.setCurrent(row, col);
    paging.gridMouseDown(button, shift);
}

void FrmTombolix::onGridDataDrop(const QStringList& files) {
    // The order matters: while the window is disabled the drop is refused without trying to commit
    // the pending entry.
    if (!enabled || !editors.commitOrStay())
        return;
    done(recall.dropFiles(files));
}

// Works like the player grid's handler and also keeps the pointer position. All of it is stored
// before numberGrid handles the click.
void FrmTombolix::onGridNumMouseDown(MouseButton button, int shift, int row, int col,
                                     QPoint pointer) {
    Grid& g = board.GridNum;
    if (row < 0 || row >= g.rows() || col < 0 || col >= g.cols())
        return;
    g.mouseRow = row;
    g.mouseCol = col;
    mousePosition = pointer;
    if (button == MouseButton::Left)
        g.setCurrent(row, col);
    numberGrid.mouseDown(button, shift);
}

// Moves are clamped to the grid, and column 0 is out of reach for Left: from column 1 it gives
// max(1, 0) = 1. An arrow at the edge still returns true, so it counts as handled; other keys
// return false.
bool FrmTombolix::onGridNumKeyDown(int keyCode, int shift) {
    Q_UNUSED(shift);
    Grid& g = board.GridNum;
    int row = g.row();
    int col = g.col();
    switch (keyCode) {
    case key::Left:
        col = std::max(1, col - 1);
        break;
    case key::Right:
        col = std::min(g.cols() - 1, col + 1);
        break;
    case key::Up:
        row = std::max(0, row - 1);
        break;
    case key::Down:
        row = std::min(g.rows() - 1, row + 1);
        break;
    default:
        return false;
    }
    g.setCurrent(row, col);
    return true;
}

void FrmTombolix::popupMenu(const QString& menuName, int x, int y,
                            const std::optional<PopupChoice>& defaultItem) {
    // Empty when the user chose nothing. Otherwise the choice carries its own menu name, and that
    // name, not menuName, selects the route.
    const std::optional<PopupChoice> choice =
        platform.dialogs.popupMenu(menus.popup(menuName, defaultItem), x, y);
    if (choice)
        runMenuItem(*choice);
}

// Names must match exactly, including case. Since the search ends at the first match, one click
// runs at most one command, and an unknown menu or index is silently ignored.
void FrmTombolix::runMenuItem(const PopupChoice& choice) {
    for (const MenuRoute& route : kMenuRoutes) {
        if (choice.menu == QLatin1String(route.menu) &&
            (route.index == AnyItem || route.index == choice.index)) {
            route.run(*this, choice.index);
            return;
        }
    }
}

} // namespace tbx
