// The commands of a random play, each as the user gives it, and the few things the
// driver reads of the window to aim them.
#include "RandomPlay.h"

#include "app/FrmTombolix.h"

#include <QFile>

namespace tbx::test {

namespace {

// typeName() picks from this table with below(10), a number written there by hand, so the table
// must keep at least ten entries; a name past the tenth would not be drawn.
const char* const kNames[] = {"Ann", "Bob", "Cy", "Dee", "Eve", "Flo", "Gus", "Hal", "Ivy", "Jo"};
// Base names without extension. save() uses the first, saveAs() draws one of the two with
// below(2), and savedGame() walks the whole table, so a third name needs that 2 changed as well.
const char* const kGameFiles[] = {"Play", "Other"};

} // namespace

// --- What the driver reads of the window ----------------------------------------------

int RandomPlay::lineCount() const {
    // Like the other readers here, this dereferences m_form unchecked, so a window must exist
    // before a command asks about it.
    return m_form->board.GridData.rows();
}

int RandomPlay::pickColumns() const {
    return m_form->board.playerColumns();
}

int RandomPlay::highestNumber() const {
    return m_form->board.highestNumber();
}

bool RandomPlay::pickEditorShown() const {
    return m_form->FrmTxtNum.visible;
}

bool RandomPlay::nameEditorShown() const {
    return m_form->FrmPlayer.visible;
}

int RandomPlay::scrollMaximum() const {
    return m_form->board.ScrollHgt.max;
}

bool RandomPlay::calendarOpen() const {
    return m_form->FrmDate.visible;
}

bool RandomPlay::drawRunning() const {
    return m_form->Timer1.enabled;
}

// The middle of a selection-grid cell, in twips of the window.
QPoint RandomPlay::numberCellPoint(int row, int col) const {
    // The grid is divided into 19 columns and 3 rows. Multiplying before dividing keeps integer
    // rounding from adding up across the columns: with a width of 1900, column 18 starts at 1800
    // and the point lies 100 further in.
    const Rect& r = m_form->board.GridNum.rect;
    return {r.left + col * r.width / 19 + 100, r.top + row * r.height / 3 + 100};
}

bool RandomPlay::toolAvailable(int index) const {
    // The index goes into CmdTool unchecked, so it must be one of the Tool constants. A button
    // counts as available only when it is both enabled and visible.
    const Button& b = m_form->CmdTool[static_cast<size_t>(index)];
    return b.enabled && b.visible;
}

RandomPlay::KeyTarget RandomPlay::keyTarget() const {
    // Focus on anything but the two editors and the selection grid counts as the window alone.
    switch (m_form->focus.target) {
    case FocusTarget::TxtNumf:
        return KeyTarget::PickEditor;
    case FocusTarget::TxtPlayerf:
        return KeyTarget::NameEditor;
    case FocusTarget::GridNum:
        return KeyTarget::Numbers;
    default:
        return KeyTarget::Window;
    }
}

// --- Commands -------------------------------------------------------------------------

void RandomPlay::clickPlayerCell() {
    const int row = m_choices.below(VisibleLines);
    // Two columns come before the picks, and column 1 holds the name. With 10 pick columns the
    // draw covers 0 to 11, and 11 is the last pick.
    const int col = m_choices.below(pickColumns() + 2);
    // The note is written before the call, so whatever the call itself adds to the log comes after
    // the click that caused it.
    note(QStringLiteral("  left %1,%2").arg(row).arg(col));
    form().onGridDataMouseDown(MouseButton::Left, 0, row, col);
}

void RandomPlay::rightClickPlayerCell() {
    const int row = m_choices.below(VisibleLines);
    const int col = m_choices.below(pickColumns() + 2);
    note(QStringLiteral("  right %1,%2").arg(row).arg(col));
    form().onGridDataMouseDown(MouseButton::Right, 0, row, col);
}

void RandomPlay::typeName() {
    // The chance is rolled only when the name editor is already shown. The number of random draws
    // thus depends on the window's state, and a seed repeats a play only while the program behaves
    // the same.
    if (!nameEditorShown() || m_choices.chance(30)) {
        const int row = m_choices.below(VisibleLines);
        note(QStringLiteral("  left %1,1").arg(row));
        form().onGridDataMouseDown(MouseButton::Left, 0, row, 1);
    }
    QString text;
    // Out of 100: 70 plain names, 10 with spaces around and inside, 10 overlong ones, 5 with
    // punctuation and 5 erasures.
    const int roll = m_choices.below(100);
    if (roll < 70) {
        text = QString::fromUtf8(kNames[m_choices.below(10)]);
    } else if (roll < 80) {
        text = QStringLiteral("  ") + QString::fromUtf8(kNames[m_choices.below(10)]) +
               QStringLiteral(" x ");
    } else if (roll < 90) {
        // Longer than a stored name.
        for (int i = m_choices.between(14, 20); i > 0; --i)
            text += QChar(m_choices.chance(15) ? ' ' : 'a' + m_choices.below(26));
    } else if (roll < 95) {
        text = QStringLiteral("O'Neil-2");
    } else {
        text = QString(); // the name erased
        // Before :: the compiler looks up only namespaces and types, so key::Back finds the
        // constant although key( is this class's method.
        for (int i = 0; i < 3; ++i)
            key(key::Back, key::Back);
    }
    note(QStringLiteral("  '%1'").arg(text));
    typeText(text);
    finishEntry(false);
}

void RandomPlay::typePick() {
    if (!pickEditorShown() || m_choices.chance(40)) {
        const int row = m_choices.below(VisibleLines);
        // Pick columns start at 2, so 10 of them give 2 to 11; unlike clickPlayerCell(), this
        // click leaves out the name column and the one before it.
        const int col = 2 + m_choices.below(pickColumns());
        note(QStringLiteral("  left %1,%2").arg(row).arg(col));
        form().onGridDataMouseDown(MouseButton::Left, 0, row, col);
    }
    // Read after the click and before the text is made, so the ranges below fit the game as it
    // stands now. The range from h + 1 to 99 needs h to be below 99.
    const int h = highestNumber();
    QString text;
    // Seventy in 100 entries lie within the game's range. The rest try a number that is too high,
    // a zero, a leading zero, a letter, an extra digit and a minus sign. The extra 5 may still
    // leave a valid number: 3 becomes 35, but 12 becomes 125.
    const int roll = m_choices.below(100);
    if (roll < 70)
        text = QString::number(m_choices.between(1, h));
    else if (roll < 80)
        text = QString::number(m_choices.between(h + 1, 99)); // refused: above the highest
    else if (roll < 84)
        text = QStringLiteral("0");
    else if (roll < 88)
        text = QStringLiteral("0") + QString::number(m_choices.between(1, 9));
    else if (roll < 92)
        text = QStringLiteral("1x");
    else if (roll < 96)
        text = QString::number(m_choices.between(1, h)) + QStringLiteral("5");
    else
        text = QStringLiteral("-3");
    note(QStringLiteral("  '%1'").arg(text));
    typeText(text);
    finishEntry(true);
}

void RandomPlay::editorKey() {
    static const int keys[] = {key::Up,   key::Down,   key::Left,   key::Right,    key::Home,
                               key::End,  key::Tab,    key::PageUp, key::PageDown, key::Delete,
                               key::Back, key::Return, key::Escape, key::Apps};
    const int code = keys[m_choices.below(static_cast<int>(std::size(keys)))];
    // Shift is rolled only when Ctrl was not chosen, so 20 and 10 percent come to 20 with Ctrl, 8
    // with Shift and 72 plain.
    const int shift = m_choices.chance(20)   ? shiftstate::Ctrl
                      : m_choices.chance(10) ? shiftstate::Shift
                                             : 0;
    // Return, Escape and Back carry their own code as the character under any shift state, Tab
    // only when unshifted. The other keys type no character and pass 0.
    const int ch = code == key::Return || code == key::Escape || code == key::Back ? code
                   : code == key::Tab && shift == 0                                ? code
                                                                                   : 0;
    note(QStringLiteral("  key %1 shift %2").arg(code).arg(shift));
    key(code, ch, shift);
}

void RandomPlay::clickNumber() {
    // Drawn up to HighestNumberMax and not highestNumber(), so clicks also land on numbers above
    // the game's present highest.
    const int number = m_choices.between(1, HighestNumberMax);
    // Eighteen numbers to a row, starting in column 1: 18 gives row 0, column 18, while 19 gives
    // row 1, column 1. Taking 1 off first keeps 18 from slipping into the next row.
    const int row = (number - 1) / 18;
    const int col = (number - 1) % 18 + 1;
    const MouseButton button = m_choices.chance(25) ? MouseButton::Right : MouseButton::Left;
    const int shift = m_choices.chance(10) ? shiftstate::Ctrl : 0;
    note(QStringLiteral("  %1 %2 shift %3")
             .arg(button == MouseButton::Left ? QStringLiteral("left") : QStringLiteral("right"))
             .arg(number)
             .arg(shift));
    form().onGridNumMouseDown(button, shift, row, col, numberCellPoint(row, col));
}

void RandomPlay::typeNumber() {
    // The click is there to bring the focus to the grid, but it may be a right or Ctrl click, and
    // the target is not checked again before typing.
    if (keyTarget() != KeyTarget::Numbers) {
        note(QStringLiteral("  focus on the selection grid"));
        clickNumber();
    }
    static const int arrows[] = {key::Left, key::Right, key::Up, key::Down};
    for (int i = m_choices.between(0, 2); i > 0; --i)
        key(arrows[m_choices.below(4)], 0);
    const QString digits = QString::number(m_choices.between(1, 60));
    note(QStringLiteral("  '%1'").arg(digits));
    typeText(digits);
    // Without Return the digits stay unconfirmed, and the next command starts from that state.
    if (m_choices.chance(70))
        key(key::Return, key::Return);
}

void RandomPlay::toolbarCommand() {
    // ToolDeleteRow and ToolQuickPicks stand twice to double their odds. Rows are therefore
    // deleted twice as often as added here, which is what regrowLines() can make up for.
    static const int tools[] = {ToolAddRow,   ToolDeleteRow, ToolHighlight,   ToolClearSelected,
                                ToolMoveLeft, ToolMoveRight, ToolRemovePicks, ToolQuickPicks,
                                ToolCalendar, ToolNewGame,   ToolDeleteRow,   ToolQuickPicks};
    tool(tools[m_choices.below(static_cast<int>(std::size(tools)))]);
}

void RandomPlay::toolbarMenu() {
    static const int menus[] = {ToolPlayerMenu, ToolPositionPlayers, ToolOptionsMenu,
                                ToolToolsMenu,  ToolGridOptions,     ToolInfoMenu};
    tool(menus[m_choices.below(static_cast<int>(std::size(menus)))]);
}

// The right button on the move buttons sorts every line.
void RandomPlay::sortAllPicks() {
    const int index = m_choices.chance(50) ? ToolMoveLeft : ToolMoveRight;
    // An unavailable button ends the command without a note or a click.
    if (!toolAvailable(index))
        return;
    note(QStringLiteral("  right on tool %1").arg(index));
    form().onCmdToolMouseDown(index, MouseButton::Right, 0);
}

void RandomPlay::lineMenu() {
    // When the editor rolled for is not shown, the click falls through to a row label; with
    // neither editor open, every roll ends there.
    const int roll = m_choices.below(3);
    if (roll == 0 && pickEditorShown()) {
        note(QStringLiteral("  right on the pick editor"));
        form().onEditorMouseDown(EditorKind::Pick, MouseButton::Right);
    } else if (roll == 1 && nameEditorShown()) {
        note(QStringLiteral("  right on the name editor"));
        form().onEditorMouseDown(EditorKind::Name, MouseButton::Right);
    } else {
        const int index = m_choices.below(VisibleLines);
        note(QStringLiteral("  row label %1").arg(index));
        form().onLblPcClick(index);
    }
}

void RandomPlay::changeShape() {
    // The two tools that alter the shape are kept out of toolbarCommand() and toolbarMenu(), so
    // leaving this command out spares the shape from both.
    tool(m_choices.chance(50) ? ToolHighestNumber : ToolPlayerColumns);
}

void RandomPlay::scroll() {
    FrmTombolix& f = form();
    const int max = scrollMaximum();
    const int roll = m_choices.below(5);
    if (roll == 0) {
        // The sign is drawn apart from the size, so the wheel does not get a turn of zero lines.
        const int lines = m_choices.chance(50) ? -m_choices.between(1, 3) : m_choices.between(1, 3);
        note(QStringLiteral("  wheel %1").arg(lines));
        f.onGridDataWheel(lines);
    } else if (roll == 1) {
        const int value = m_choices.between(0, max);
        note(QStringLiteral("  page bar %1").arg(value));
        f.onScrollPageChange(value);
    } else if (roll == 2) {
        // The thumb dragged: any value on the way.
        const int value = m_choices.between(0, max);
        note(QStringLiteral("  drag %1").arg(value));
        f.onScrollHgtChange(value);
    } else {
        // Dividing first drops any part of a line, so the bar lands on whole lines, unlike the
        // drag above. Two of the five rolls come here.
        const int value = m_choices.between(0, max / ScrollUnitsPerLine) * ScrollUnitsPerLine;
        note(QStringLiteral("  bar %1").arg(value));
        f.onScrollHgtChange(value);
    }
}

void RandomPlay::rowLabel() {
    const int roll = m_choices.below(4);
    if (roll == 0) {
        note(QStringLiteral("  row count"));
        form().onLblRowMouseDown();
    } else if (roll == 1) {
        note(QStringLiteral("  line label"));
        form().onLblLineMouseDown();
    } else {
        const int side = m_choices.below(4);
        note(QStringLiteral("  outline %1").arg(side));
        form().onFrmLineClick(side);
    }
}

void RandomPlay::calendarClick() {
    // A closed calendar is only asked to open; clicking in it is left to a later command.
    if (!calendarOpen()) {
        tool(ToolCalendar);
        return;
    }
    if (m_choices.chance(70)) {
        // The range runs past 31, so the number stands for a day label's index and not for a date.
        const int day = m_choices.between(1, 38);
        note(QStringLiteral("  day %1").arg(day));
        form().onLblDayClick(day);
    } else {
        const int index = m_choices.below(4);
        note(QStringLiteral("  calendar button %1").arg(index));
        form().onCmdDateClick(index);
    }
}

void RandomPlay::functionKey() {
    // Adding 0 to 11 relies on the codes of F1 to F12 being consecutive. One draw in twelve is F1
    // and does nothing.
    const int code = key::F1 + m_choices.below(12);
    if (code == key::F1) // help, another window
        return;
    note(QStringLiteral("  key %1").arg(code));
    key(code, 0);
}

void RandomPlay::automaticDraw() {
    FrmTombolix& f = form();
    note(QStringLiteral("  start"));
    f.onCmdAutoClick();
    int ticks = 0;
    // The timer is ticked by hand. The wanted count is drawn once, and the loop ends early if the
    // draw stops by itself, so the log gives the ticks really made.
    for (const int wanted = m_choices.between(1, 8); ticks < wanted && drawRunning(); ++ticks)
        f.onTimer1Tick();
    note(QStringLiteral("  %1 ticks").arg(ticks));
    // A draw still running is sometimes left so, letting the following commands meet it. The same
    // button both starts and stops it.
    if (drawRunning() && m_choices.chance(80)) {
        note(QStringLiteral("  stop"));
        f.onCmdAutoClick();
    }
}

// --- Files ----------------------------------------------------------------------------

void RandomPlay::save() {
    // The answer must be in place before the tool runs, since a file dialog would ask for it
    // during that call. It is cleared afterwards, used or not, so that no later dialog picks it
    // up. The name has no extension here, yet savedGame() finds only a file stored as Play.tbx.
    m_dialogs.fileAnswer = m_tp.programFolder() + QLatin1Char('/') + kGameFiles[0];
    tool(ToolSave);
    m_dialogs.fileAnswer.reset();
}

void RandomPlay::saveAs() {
    m_dialogs.fileAnswer =
        m_tp.programFolder() + QLatin1Char('/') + kGameFiles[m_choices.below(2)] + ".tbx";
    toolWithItem(ToolFileMenu, "MnuFiles", FilesSaveAs);
    m_dialogs.fileAnswer.reset();
}

void RandomPlay::open() {
    const QString file = savedGame();
    if (file.isEmpty())
        return;
    m_dialogs.fileAnswer = file;
    tool(ToolOpen);
    m_dialogs.fileAnswer.reset();
}

// The program closed (it may ask to save) and started again with a saved game: a
// start without one would lose the game's shape.
void RandomPlay::restart() {
    const QString file = savedGame();
    if (file.isEmpty())
        return;
    // A refused close leaves the present window in place and the play goes on with it, so this
    // must come before launch().
    if (!form().onQueryUnload()) {
        note(QStringLiteral("  close cancelled"));
        return;
    }
    launch(file);
}

// One of the game files saved so far, or none.
QString RandomPlay::savedGame() {
    QStringList saved;
    for (const char* name : kGameFiles) {
        const QString path = m_tp.programFolder() + QLatin1Char('/') + name + ".tbx";
        // The disk decides, not a record of past saves, so a save that was cancelled or failed
        // offers no file that does not exist.
        if (QFile::exists(path))
            saved << path;
    }
    // The empty list must be caught here, because the draw below needs at least one entry to
    // index. Callers take the empty string as the sign to do nothing.
    if (saved.isEmpty()) {
        note(QStringLiteral("  no game saved yet"));
        return QString();
    }
    return saved[m_choices.below(static_cast<int>(saved.size()))];
}

void RandomPlay::undoChanges() {
    tool(ToolUndoChanges);
}

} // namespace tbx::test
