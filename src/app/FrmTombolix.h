#pragma once

#include "Focus.h"
#include "Options.h"
#include "Settings.h"
#include "Startup.h"
#include "app/document/Document.h"
#include "app/document/FileCommands.h"
#include "app/document/GameFile.h"
#include "app/document/PlayersFile.h"
#include "app/document/Recall.h"
#include "app/print/FrmPrint.h"
#include "app/rules/Entries.h"
#include "app/rules/GameShape.h"
#include "app/rules/IdenticalWatch.h"
#include "app/rules/Marking.h"
#include "app/rules/PickTools.h"
#include "app/rules/Positioning.h"
#include "app/rules/SelectionTools.h"
#include "app/rules/Workspace.h"
#include "app/ui/AboutBox.h"
#include "app/ui/Calendar.h"
#include "app/ui/CommandWindow.h"
#include "app/ui/Editors.h"
#include "app/ui/Keyboard.h"
#include "app/ui/Menus.h"
#include "app/ui/NumberGrid.h"
#include "app/ui/Paging.h"
#include "app/ui/Toolbar.h"
#include "board/Board.h"
#include "board/Controls.h"
#include "board/Keys.h"
#include "platform/Platform.h"

#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace tbx {

// The four sides of the row outline FrmLine.
inline constexpr int OutlineTop = 0;
inline constexpr int OutlineBottom = 1;
inline constexpr int OutlineLeft = 2;
inline constexpr int OutlineRight = 3;

// The information bar LblPlayers: the player count, the bar's frame, the weeks.
inline constexpr int InfoPlayers = 0;
inline constexpr int InfoFrame = 1;
inline constexpr int InfoWeeks = 2;

// The bounding box of the ellipse the auto-select button is clipped to, in pixels.
struct EllipseBox {
    int x1 = 52;
    int y1 = 52;
    int x2 = 62;
    int y2 = 62;
    bool operator==(const EllipseBox&) const = default;
};

// The main window as a model: its controls, the board and one object per part
// of the program. The desktop renders it and calls the on... entry points.
class FrmTombolix {
public:
    // `windowBackground` is the system face colour the window is painted in.
    explicit FrmTombolix(const Platform& platform, Colour windowBackground = ColourRoles{}.window);
    FrmTombolix(const FrmTombolix&) = delete;
    FrmTombolix& operator=(const FrmTombolix&) = delete;

    Platform platform;
    Board board;
    Document document;
    Menus menus;
    Options options;

    // Window.
    QString caption = QStringLiteral("Tombolix");
    Rect window{0, 0, 11475, 8235}; // client area, twips
    bool visible = false;
    bool enabled = true;
    bool minimized = false;
    bool hourglass = false;
    bool ended = false; // the process is to end
    Focus focus;
    // Where the pointer was at the last mouse-down, in twips of the client area.
    QPoint mousePosition;

    // Controls named by the start-up, the layout and the options.
    std::array<Button, ToolCount> CmdTool;
    Button CmdAuto;
    Button CmdHide;
    AutoPicture autoPicture = AutoPicture::Normal;
    EllipseBox autoClip;
    Frame FrmTool;
    Label LblGame;
    Label LblCr;
    Label LblRow; // shows the player grid's row count
    std::vector<Label> LblPc;
    std::vector<Frame> FrmDivide;
    std::array<Frame, 4> FrmLine;
    Label LblLine;
    Frame FrmTxtNum;
    Frame FrmPlayer;
    TextBox TxtNumx;
    TextBox TxtNumf;
    TextBox TxtPlayerx;
    TextBox TxtPlayerf;
    Shape ShpNum;
    Shape ShpPlayer;
    std::array<Label, 3> LblPlayers;
    Label CmbStart; // geometry and visibility; the text is board.startDateText()
    // The calendar frame and what it holds, in twips of the frame.
    Frame FrmDate;
    std::array<Button, 4> CmdDate;
    std::array<Label, 6> LblDate;
    std::vector<Label> LblDay; // 0 is the template of the day cells 1 to 38
    int ImgCal = 0;            // the month whose picture fills the frame, 1 to 12
    std::array<Shape, 4> ShpDate;
    Line LineDate;
    Timer Timer1{false, 500};
    Timer Timer2{false, 1};

    // Parts.
    Settings settings;
    Startup startup;
    Editors editors;
    // The window's side of the commands, and what the commands work on.
    CommandWindow commandWindow;
    IdenticalWatch identicalWatch;
    Workspace workspace;
    // The commands.
    PickTools pickTools;
    Positioning positioning;
    Marking marking;
    Entries entries;
    GameShape gameShape;
    SelectionTools selectionTools;
    // The automatic draw and the selection grid.
    AutoSelect autoSelect;
    NumberGrid numberGrid;
    GameFile gameFile;
    FileCommands fileCommands;
    Recall recall;
    PlayersFile playersFile;
    Toolbar toolbar;
    Calendar calendar;
    InfoBar infoBar;
    AboutBox about;
    Paging paging;
    Keyboard keyboard;
    FrmPrint printDialog;

    // Every command ends here: the focus goes where the command says.
    void done(FocusAfter after);
    // Opens the Find Identical Picks window (the desktop shows it); the notice goes.
    void showIdenticalWindow();

    // Moves the focus, running the lost-focus and got-focus handlers as the window system would.
    void setFocus(FocusTarget target, int index = 0);

    // Runs the click of a menu item chosen from a pop-up menu.
    void runMenuItem(const PopupChoice& choice);
    // Pops up a prepared menu at (x, y) twips and runs the item chosen.
    void popupMenu(const QString& menuName, int x, int y,
                   const std::optional<PopupChoice>& defaultItem = std::nullopt);

    // Opens the Nearest to Complete window; the desktop sets it.
    std::function<void()> showNearest;
    // Opens the Find Identical Picks window; the desktop sets it.
    std::function<void()> showIdentical;
    // Opens the Draw Log window; the desktop sets it.
    std::function<void()> showDrawLog;
    // Shows the import's preview and waits for the user: true when they chose to import.
    // The desktop sets it; without it nothing is imported.
    std::function<bool(const ImportPreview&)> confirmImport;

    // Shows a message box titled "Tombolix".
    MsgResult message(const QString& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok);

    // Entry points for the desktop (one per user event).
    void onLoad() { startup.load(); }
    void onActivate() { startup.activate(); }
    void onTimer2Tick() { startup.animationTick(); }
    void onResize(bool isMinimized) { startup.resized(isMinimized); }
    // The user moved the window: what opens over it (the print dialog) follows it.
    void onMove(int leftTwips, int topTwips) {
        window.left = leftTwips;
        window.top = topTwips;
    }
    // False when the close is cancelled.
    bool onQueryUnload() { return startup.shutdown(); }
    void onCmdToolClick(int index) { toolbar.click(index); }
    void onCmdToolMouseDown(int index, MouseButton button, int shift) {
        toolbar.mouseDown(index, button, shift);
    }
    void onCmdToolMouseMove(int index) { toolbar.mouseMove(index); }
    void onMenuClick(const QString& menu, int index) { runMenuItem({menu, index}); }
    void onMnuBlankClick() { toolbar.blankMenuClick(); }
    // The information bar and the calendar.
    void onLblPlayersClick(int index) { infoBar.labelClick(index); }
    void onCmdDateClick(int index) { calendar.buttonClick(index); }
    void onLblDayClick(int index) { calendar.dayClick(index); }
    void onCalendarMouseMove(CalendarPart part, int index) { calendar.mouseMove(part, index); }
    // Clicks that only close the calendar: the toolbar frame, the title, the notice line.
    void onFrmToolClick() { calendar.close(); }
    void onLblGameClick() { calendar.close(); }
    void onLblCrClick() { calendar.close(); }
    // The about box.
    void onFrmAboutUnload() {
        if (about.close()) {
            enabled = true;
            done(FocusAfter::VisibleEditor);
        }
    }
    void onLblWebClick() { about.openWebAddress(); }

    // Keys reach the window first (key preview); true / 0 when it swallowed them.
    bool onFormKeyDown(int keyCode, int shift) { return keyboard.keyDown(keyCode, shift); }
    int onFormKeyPress(int ch) { return keyboard.keyPress(ch); }
    bool onFormKeyUp(int keyCode, int shift) { return keyboard.keyUp(keyCode, shift); }
    // The overlay editors.
    void onEditorChange(EditorKind kind, const QString& text) {
        kind == EditorKind::Pick ? editors.pickTextChanged(text) : editors.nameTextChanged(text);
    }
    int onEditorKeyPress(EditorKind kind, int ch) {
        return kind == EditorKind::Pick ? editors.pickKeyPress(ch) : editors.nameKeyPress(ch);
    }
    bool onEditorKeyDown(EditorKind kind, int keyCode, int shift) {
        return editors.keyDown(kind, keyCode, shift);
    }
    void onEditorKeyUp(EditorKind kind, int keyCode, int shift) {
        if (kind == EditorKind::Pick)
            editors.pickKeyUp(keyCode, shift);
    }
    void onEditorDblClick(EditorKind kind) { editors.doubleClick(kind); }
    void onEditorMouseDown(EditorKind kind, MouseButton button) { editors.mouseDown(kind, button); }
    // The player grid: the cell under the pointer; the left button also makes it current.
    void onGridDataMouseDown(MouseButton button, int shift, int row, int col);
    void onScrollHgtChange(int value) {
        board.ScrollHgt.value = value;
        paging.scrollHgtChanged();
    }
    void onScrollPageChange(int value) {
        board.ScrollPage.value = value;
        paging.scrollPageChanged();
    }
    void onLblPcClick(int index) { paging.rowLabelClick(index); }
    void onFrmLineClick(int index) { paging.outlineClick(index); }
    void onLblLineMouseDown() { paging.lineLabelMouseDown(); }
    void onLblRowMouseDown() { paging.rowCountMouseDown(); }
    void onLblRowMouseMove() { paging.rowCountMouseMove(); }
    void onFormClick() { paging.windowClick(); }
    void onGridDataWheel(int lines) { paging.wheel(lines); }
    // Files dropped on the player grid, as local paths; empty when the drop held none.
    void onGridDataDrop(const QStringList& files);
    // The selection grid: the left button also makes the cell under the pointer current.
    void onGridNumMouseDown(MouseButton button, int shift, int row, int col, QPoint pointer);
    // Arrow keys move the selection grid's current cell; true when handled.
    bool onGridNumKeyDown(int keyCode, int shift);
    void onGridNumKeyPress(int ch) { numberGrid.typedKey(ch); }
    void onCmdAutoClick() { autoSelect.toggleAutoSelect(); }
    void onCmdAutoMouseMove() { autoSelect.mouseMove(); }
    void onTimer1Tick() { autoSelect.autoSelectTick(); }

private:
    void layoutControls();
    void gotFocus(const Focus& f);
    void lostFocus(const Focus& f);
};

} // namespace tbx
