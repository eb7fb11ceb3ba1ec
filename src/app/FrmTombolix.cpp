#include "FrmTombolix.h"

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "ui/Keys.h"

namespace tbx {

namespace {

constexpr int kMaxSoundBytes = 11000;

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

bool isMenuButton(int i) {
    return i == 0 || i == 6 || i == 10 || i == 15 || i == 24;
}

} // namespace

FrmTombolix::FrmTombolix(const Platform& p, Colour windowBackground)
    : platform(p), board(windowBackground), settings(*this), startup(*this), editors(*this),
      entries(*this), marking(*this), pickTools(*this), gameShape(*this), positioning(*this),
      autoSelect(*this), selectionTools(*this), gameFile(*this), fileCommands(*this), recall(*this),
      toolbar(*this), calendar(*this), paging(*this), keyboard(*this) {
    layoutControls();
}

void FrmTombolix::layoutControls() {
    const ColourRoles& c = board.colours;

    // Toolbar: groups file (0-5), players (6-9), options (10-14), tools (15-21),
    // help (22, 23) and information (24 with the information bar at the right end).
    FrmTool.rect = {2190, 1455, 9285, 310};
    FrmTool.backColor = c.window;
    constexpr int kGap = 85;
    int x = 0;
    for (int i = 0; i <= 24; ++i) {
        if (i == 6 || i == 10 || i == 15 || i == 22 || i == 24)
            x += kGap;
        Button& b = CmdTool[static_cast<size_t>(i)];
        b.rect = {x, 0, isMenuButton(i) ? 160 : 350, 310};
        b.toolTip = QString::fromUtf8(kToolTips[i]);
        b.backColor = c.window;
        x += b.rect.width;
    }
    Button& calendarButton = CmdTool[25];
    calendarButton.toolTip = QString::fromUtf8(kToolTips[25]);
    calendarButton.visible = false;
    CmdTool[11].backColor = c.highlight;
    CmdTool[11].bold = true;
    CmdTool[20].caption = QStringLiteral("10");
    CmdTool[20].bold = true;
    CmdTool[21].caption = QStringLiteral("18");
    CmdTool[21].bold = true;
    CmdTool[5].bold = true;
    CmdTool[16].enabled = false;

    // Information bar at the right end of the toolbar.
    const int barLeft = FrmTool.rect.width - 1060 - 20;
    LblPlayers[1].rect = {barLeft, 0, 1060, 315};
    LblPlayers[1].border = true;
    LblPlayers[0].rect = {barLeft + 50, 60, 960, 210};
    LblPlayers[2].rect = LblPlayers[0].rect;
    for (Label& l : LblPlayers) {
        l.backColor = c.normalBackground;
        l.foreColor = c.text;
        l.transparent = false;
    }
    CmbStart.rect = {barLeft, 0, 1050, 315};
    CmbStart.visible = false;
    CmbStart.backColor = c.normalBackground;
    calendarButton.rect = {barLeft + 1050 - 180 - 30, 30, 180, 250};

    CmdAuto.rect = {300, 60, 1695, 1700};
    CmdAuto.visible = false;
    CmdAuto.backColor = c.normalBackground;
    CmdAuto.toolTip = QStringLiteral(" Start Auto Select ");
    CmdHide.visible = false;
    CmdPic.visible = false;

    LblGame.rect = {0, 0, 0, 195};
    LblGame.bold = true;
    LblGame.foreColor = c.text;
    LblCr.foreColor = c.text;
    LblRow.foreColor = c.text;

    FrmTxtNum = Frame{{0, 0, 915, 285}, false, c.normalBackground};
    FrmPlayer = Frame{{0, 0, 1515, 290}, false, c.nameBackground};
    ShpNum = Shape{{15, 15, 885, 255}, 0x000040C0, 3};
    ShpPlayer = Shape{{15, 15, 1485, 255}, 0x000040C0, 3};
    for (TextBox* t : {&TxtNumx, &TxtNumf})
        t->maxLength = 2;
    for (TextBox* t : {&TxtPlayerx, &TxtPlayerf})
        t->maxLength = 16;

    constexpr Colour kOutline = 0x00FFFF00;
    FrmLine[0] = Frame{{0, 0, 10740, 50}, false, kOutline};
    FrmLine[1] = Frame{{0, 0, 10740, 50}, false, kOutline};
    FrmLine[2] = Frame{{0, 0, 280, 225}, false, kOutline};
    FrmLine[3] = Frame{{0, 0, 50, 270}, false, kOutline};
    LblLine.bold = true;

    FrmDate = Frame{{0, 0, 2150, 2370}, false, c.normalBackground};
}

QString FrmTombolix::soundPath() const {
    return platform.programFolder + QStringLiteral("/Tombolix.wav");
}

bool FrmTombolix::soundFilePresent() const {
    const std::optional<std::int64_t> size = platform.files.fileSize(soundPath());
    return size && *size <= kMaxSoundBytes;
}

MsgResult FrmTombolix::message(const QString& text, MsgIcon icon, MsgButtons buttons) {
    return platform.dialogs.messageBox(text, QStringLiteral("Tombolix"), icon, buttons);
}

void FrmTombolix::setFocus(FocusTarget target, int index) {
    const Focus next{target, target == FocusTarget::CmdTool ? index : 0};
    if (next == focus)
        return;
    const Focus previous = focus;
    focus = next;
    lostFocus(previous);
    gotFocus(next);
}

void FrmTombolix::lostFocus(const Focus& old) {
    if (old.target == FocusTarget::CmdAuto)
        Timer1.enabled = false;
}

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
        if (now.index != 25)
            calendar.close();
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

void FrmTombolix::onGridDataMouseDown(int button, int shift, int row, int col) {
    Grid& g = board.GridData;
    if (row < 0 || row >= g.rows() || col < 0 || col >= g.cols())
        return;
    g.mouseRow = row;
    g.mouseCol = col;
    if (button == mouse::Left)
        g.setCurrent(row, col);
    paging.gridMouseDown(button, shift);
}

void FrmTombolix::onGridNumMouseDown(int button, int shift, int row, int col, QPoint pointer) {
    Grid& g = board.GridNum;
    if (row < 0 || row >= g.rows() || col < 0 || col >= g.cols())
        return;
    g.mouseRow = row;
    g.mouseCol = col;
    mousePosition = pointer;
    if (button == mouse::Left)
        g.setCurrent(row, col);
    marking.toggleNumber(button, shift);
}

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

void FrmTombolix::toolsMenuClick(int index) {
    switch (index) {
    case 0:
        selectionTools.undoChanges();
        break;
    case 2:
        selectionTools.clearSelected();
        break;
    case 5:
        pickTools.removeAllPicks();
        break;
    case 6:
        pickTools.quickPickAll();
        break;
    case 9:
        editors.focusVisibleEditor();
        break;
    default:
        break;
    }
}

void FrmTombolix::playersMenuClick(int index) {
    switch (index) {
    case 2:
        gameShape.addRowCommand();
        break;
    case 3:
        gameShape.deleteRow();
        break;
    case 5:
        gameShape.removePlayers();
        break;
    case 7:
        editors.focusVisibleEditor();
        break;
    default:
        break;
    }
}

void FrmTombolix::popupMenu(const QString& menuName, int x, int y,
                            const std::optional<PopupChoice>& defaultItem) {
    const std::optional<PopupChoice> choice =
        platform.dialogs.popupMenu(menus.popup(menuName, defaultItem), x, y);
    if (choice)
        runMenuItem(*choice);
}

void FrmTombolix::runMenuItem(const PopupChoice& choice) {
    const QString& m = choice.menu;
    const int i = choice.index;
    if (m == QLatin1String("MnuOpt"))
        settings.mnuOptClick(i);
    else if (m == QLatin1String("MnuGrid"))
        settings.mnuGridClick(i);
    else if (m == QLatin1String("MnuGridPops"))
        settings.mnuGridPopsClick(i);
    else if (m == QLatin1String("MnuPrompt"))
        settings.mnuPromptClick(i);
    else if (m == QLatin1String("MnuHighLite"))
        settings.mnuHighLiteClick(i);
    else if (m == QLatin1String("MnuOptNum") && (i == 0 || i == 1))
        marking.setMarkingMode(i);
    else if (m == QLatin1String("MnuPos") || m == QLatin1String("MnuPosPop"))
        positioning.positionPlayers(i);
    else if (m == QLatin1String("MnuMovex"))
        positioning.movePlayerHere(i);
    else if (m == QLatin1String("MnuHigh") || m == QLatin1String("MnuHighTool"))
        gameShape.setHighestNumber(i);
    else if (m == QLatin1String("MnuColx") || m == QLatin1String("MnuColxPop"))
        gameShape.setPlayerColumns(i);
    else if (m == QLatin1String("MnuTools"))
        toolsMenuClick(i);
    else if (m == QLatin1String("MnuMovWin") && (i == 0 || i == 1))
        selectionTools.moveMatchedPicks(i);
    else if (m == QLatin1String("MnuMovNum") && (i == 0 || i == 1))
        pickTools.sortAllPicks(i);
    else if ((m == QLatin1String("MnuMovNum") || m == QLatin1String("MnuNumx")) && i == 2)
        pickTools.sortLinePicks();
    else if (m == QLatin1String("MnuNumx") && i == 0)
        pickTools.removeLinePicks();
    else if (m == QLatin1String("MnuNumx") && i == 1)
        pickTools.quickPickLine();
    else if (m == QLatin1String("MnuPlayers"))
        playersMenuClick(i);
    else if (m == QLatin1String("MnuData") && i == 0)
        gameShape.addRowCommand();
    else if (m == QLatin1String("MnuData") && i == 1)
        gameShape.deleteRow();
    else if (m == QLatin1String("MnuData") && i == 6)
        editors.focusVisibleEditor();
}

} // namespace tbx
