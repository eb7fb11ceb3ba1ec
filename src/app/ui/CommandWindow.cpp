/*
 * Carries out what commands ask of the window by acting on the form's controls, or by passing the
 * request to the part in charge, such as the editors, the paging or the calendar. It keeps its
 * answers in the controls themselves: whether undo is offered is the button's enabled flag, and
 * the next sort direction is the check mark of a menu item. Requests take effect at once, while
 * the command is still running.
 */
#include "CommandWindow.h"

#include "app/FrmTombolix.h"

namespace tbx {

namespace {
// The menus that show a size list, each list twice.
std::array<MenuArray*, 2> listMenus(Menus& m, ShapeList list) {
    // Both copies of a list have to change together, so writers go through this pair.
    if (list == ShapeList::Highest)
        return {&m.MnuHigh, &m.MnuHighTool};
    return {&m.MnuColx, &m.MnuColxPop};
}
const MenuArray& listMenu(const Menus& m, ShapeList list) {
    // Reading one copy is enough, because checkListItem sets the same mark in both.
    return list == ShapeList::Highest ? m.MnuHigh : m.MnuColx;
}
} // namespace

void CommandWindow::busy(bool on) {
    f.hourglass = on;
}

void CommandWindow::reloadEditor() {
    f.editors.refreshCellEditor();
}

void CommandWindow::refreshWeeks() {
    f.infoBar.countWeeks();
}

QLocale CommandWindow::locale() const {
    return f.calendar.locale;
}

void CommandWindow::enableWindow() {
    f.enabled = true;
}

void CommandWindow::setPickText(const QString& text) {
    f.editors.setPickText(text);
}

void CommandWindow::setNameText(const QString& text) {
    f.editors.setNameText(text);
}

QString CommandWindow::pickText() const {
    return f.TxtNumx.text;
}

// The pick editor is looked at first, so it alone is refreshed if both should be visible. Its
// colour comes from the board's editorColour, while the name editor takes the cell's own
// background. The line label follows the edited row even when neither editor is shown.
void CommandWindow::showCellUnderEditor() {
    const Board& b = f.board;
    const Cell& cell = b.GridData.cell(b.editRow, b.editCol);
    if (f.FrmTxtNum.visible) {
        f.editors.setPickText(cell.text);
        f.TxtNumx.backColor = b.editorColour(b.editRow, b.editCol);
        f.TxtNumf.backColor = f.TxtNumx.backColor;
    } else if (f.FrmPlayer.visible) {
        f.editors.setNameText(cell.text);
        f.TxtPlayerx.backColor = cell.back;
        f.TxtPlayerf.backColor = cell.back;
    }
    f.LblLine.caption = b.GridData.textMatrix(b.editRow, 0);
}

void CommandWindow::lockPickEditor() {
    f.editors.lockPickEditor(true);
}

void CommandWindow::setLineLabel(const QString& text) {
    f.LblLine.caption = text;
}

void CommandWindow::offerUndo() {
    f.CmdTool[ToolUndoChanges].enabled = true;
}

void CommandWindow::scrollTo(int value) {
    f.paging.setScrollHgt(value);
}

void CommandWindow::relabelRows() {
    f.paging.relabel(0);
}

// Column 2 gives the width for all pick columns. A width of 600 makes the frame 615, both text
// boxes 520 and the outline 585.
void CommandWindow::fitPickEditor() {
    const Grid& g = f.board.GridData;
    const int width = g.colWidth(2);
    f.FrmTxtNum.rect.width = width + 15;
    f.TxtNumx.rect.width = width - 80;
    f.TxtNumf.rect.width = width - 80;
    f.ShpNum.rect.width = width - 15;
    f.FrmTxtNum.rect.left = g.rect.left + g.cellLeft() - 20;
}

void CommandWindow::enableSelectionTools(bool anyDrawn) {
    f.numberGrid.enableSelectionTools(anyDrawn);
}

void CommandWindow::setAutoPicture(AutoPicture picture) {
    f.autoPicture = picture;
}

void CommandWindow::stopAutoDraw() {
    f.autoSelect.stop();
}

// The check mark remembers the last direction, and the caption names the one that comes next. From
// unchecked, the first call checks the item, returns Ascending and offers "&Descending"; the
// second unchecks it, returns Descending and offers "&Ascending".
SortDirection CommandWindow::nextLineSortDirection() {
    Menus& m = f.menus;
    MenuItem& item = m.MnuMovNum[MovNumPlayer];
    item.checked = !item.checked;
    m.MnuNumx[NumxSort].caption =
        item.checked ? QStringLiteral("&Descending") : QStringLiteral("&Ascending");
    return item.checked ? SortDirection::Ascending : SortDirection::Descending;
}

// Puts back the unchecked state, from which nextLineSortDirection gives Ascending first.
void CommandWindow::resetLineSortDirection() {
    Menus& m = f.menus;
    if (!m.MnuMovNum[MovNumPlayer].checked)
        return;
    m.MnuMovNum[MovNumPlayer].checked = false;
    m.MnuNumx[NumxSort].caption = QStringLiteral("&Ascending");
}

int CommandWindow::listItems(ShapeList list) const {
    return static_cast<int>(listMenu(f.menus, list).size());
}

bool CommandWindow::listItemChecked(ShapeList list, int index) const {
    // The index is not checked here, so it must lie between 0 and listItems - 1.
    return listMenu(f.menus, list)[static_cast<size_t>(index)].checked;
}

void CommandWindow::checkListItem(ShapeList list, int index) {
    for (MenuArray* a : listMenus(f.menus, list)) {
        // All marks are cleared before the one is set, so each copy ends with exactly one checked
        // item.
        for (MenuItem& item : *a)
            item.checked = false;
        (*a)[static_cast<size_t>(index)].checked = true;
    }
}

void CommandWindow::retryPick() {
    f.TxtNumx.enabled = true;
    // The focus moves only while the form takes input; the text is selected either way, so that
    // typing replaces it.
    if (f.enabled)
        f.setFocus(FocusTarget::TxtNumf);
    f.TxtNumf.selectAll();
}

void CommandWindow::abandonPick(const QString& cellText) {
    f.editors.setPickText(cellText);
    // Cleared after the text is put back, so the box ends up unmodified and the cell's own text
    // does not count as typed.
    f.TxtNumx.modified = false;
}

bool CommandWindow::shown() const {
    return f.visible;
}

void CommandWindow::focusEditorNow() {
    f.done(FocusAfter::VisibleEditor);
}

void CommandWindow::withdrawUndo() {
    f.CmdTool[ToolUndoChanges].enabled = false;
}

bool CommandWindow::undoOffered() const {
    return f.CmdTool[ToolUndoChanges].enabled;
}

void CommandWindow::markStartDate(const std::optional<QDate>& day) {
    f.calendar.markStartDate(day);
}

void CommandWindow::clearWeeks() {
    f.infoBar.clearWeeks();
}

// The order matters little except that both boxes of each pair must get the same colour; the pick
// boxes stay locked until something unlocks them.
void CommandWindow::clearEditors() {
    const ColourRoles& colours = f.board.colours;
    f.editors.setNameText(QString());
    f.editors.setPickText(QString());
    f.TxtPlayerx.backColor = colours.nameBackground;
    f.TxtPlayerf.backColor = colours.nameBackground;
    f.TxtNumx.backColor = colours.normalBackground;
    f.TxtNumf.backColor = colours.normalBackground;
    f.editors.lockPickEditor(true);
}

void CommandWindow::hidePickEditor() {
    f.FrmTxtNum.visible = false;
}

void CommandWindow::showEditorForCell() {
    // Column 1 holds the names. A visible name editor is kept even when the current cell is a
    // pick.
    const bool nameEditor = f.FrmPlayer.visible || f.board.editCol == 1;
    f.editors.showCellEditor(nameEditor ? EditorKind::Name : EditorKind::Pick);
}

void CommandWindow::showNameEditor() {
    f.editors.showCellEditor(EditorKind::Name);
}

void CommandWindow::setRecallItem(const QString& caption) {
    f.menus.MnuReCall[0].caption = caption;
}

} // namespace tbx
