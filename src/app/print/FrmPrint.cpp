/*
 * Keeps the state of one dialog that serves two modes, printing and spreadsheet export, told apart
 * by its caption. An opening call disables the main window, takes the range from the lines on
 * screen, loads the two stored check boxes and sets the focus; close() puts the controls back to
 * their first state and enables the main window again. In between, the on... handlers filter
 * typing, tidy the boxes as they lose the focus and pass button clicks on to the outputs. The
 * status line is shared: range errors are written over its resting text, which returns at the next
 * change to the range. A running job is recognised by the disabled main button and blocks closing.
 */
#include "FrmPrint.h"
#include "FrmPrintTexts.h"

#include "app/FrmTombolix.h"
#include "app/document/FileCommands.h"
#include "app/print/PrintToFile.h"
#include "app/print/SpreadsheetExport.h"
#include "game/GameFiles.h"
#include "game/TextValue.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/PrinterSurface.h"
#include "platform/Sound.h"

#include <cmath>

namespace tbx {

using namespace print_texts;

namespace {

constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;

// A text a lenient reader takes for a number: blanks around one decimal number.
bool isNumeric(const QString& text) {
    bool ok = false;
    // A sign, a decimal point or an exponent passes too, so "-2", "1.5" and "1e2" count as
    // numbers. Empty text does not, so a caller that allows an empty box has to test for that
    // first.
    text.trimmed().toDouble(&ok);
    return ok;
}

// Both the constructor and unload() start from this value; whatever is not set here keeps the
// default given in FrmPrintControls.
FrmPrintControls initialControls() {
    FrmPrintControls c;
    c.LblName.caption = kProductName;
    c.OptPrint[RangeAll] = {QStringLiteral("&All"), true, true};
    c.OptPrint[RangeRows] = {QStringLiteral("&Rows"), false, true};
    c.LblRange[0] = {QStringLiteral("&From:"), false, true};
    c.LblRange[1] = {QStringLiteral("&To:"), false, true};
    // The boxes are disabled because All is the option chosen at first; onOptPrintClick enables
    // them together with their labels.
    for (TextBox& box : c.TxtRange) {
        box.text = QStringLiteral("1");
        box.maxLength = 3;
        box.enabled = false;
    }
    c.ChkCom = {QStringLiteral("Comme&nts"), 1, true};
    c.ChkGrid = {QStringLiteral("&Selection Grid"), 1, true};
    c.LblPrint.caption = QStringLiteral("C&opies:");
    c.TxtCopies.text = QStringLiteral("1");
    c.TxtCopies.maxLength = 2;
    c.CmdPrint[PrintButtonPrint].caption = QStringLiteral("&Print");
    c.CmdPrint[PrintButtonFile].caption = kPrintFileCaption;
    c.CmdPrint[PrintButtonComments].caption = QStringLiteral("Co&mments");
    c.CmdPrint[PrintButtonClose].caption = QStringLiteral("&Close");
    c.CmdSpread[0].caption = QStringLiteral("Cr&eate");
    c.CmdSpread[1].caption = QStringLiteral("&View");
    return c;
}

} // namespace

FrmPrint::FrmPrint(FrmTombolix& form) : FrmPrintControls(initialControls()), f(form) {}

void FrmPrint::unload() {
    // Assigning just the base part resets every control in place, including visible, focus and
    // cancelRequested, while the reference to the main window stays. The caption goes back as
    // well, so mode() answers Print afterwards.
    static_cast<FrmPrintControls&>(*this) = initialControls();
}

// The caption is the sole record of the mode. This text has to match the one openForSpreadsheet
// sets, and the caption must be set before anything that asks for the mode.
PrintDialogMode FrmPrint::mode() const {
    return caption.compare(QStringLiteral(" Tombolix Spreadsheet"), Qt::CaseInsensitive) == 0
               ? PrintDialogMode::Spreadsheet
               : PrintDialogMode::Print;
}

int FrmPrint::fromLine() const {
    return static_cast<int>(numericValue(TxtRange[0].text));
}

int FrmPrint::toLine() const {
    return static_cast<int>(numericValue(TxtRange[1].text));
}

int FrmPrint::copies() const {
    // A number below 1 still gives one copy.
    return std::max(1, static_cast<int>(numericValue(TxtCopies.text)));
}

// There is no separate flag, so disabling the main button of the current mode for some other
// reason would make close() refuse as well.
bool FrmPrint::jobRunning() const {
    const bool mainButtonEnabled = mode() == PrintDialogMode::Spreadsheet
                                       ? CmdSpread[0].enabled
                                       : CmdPrint[PrintButtonPrint].enabled;
    return enabled && !mainButtonEnabled;
}

// In spreadsheet mode the hidden LblPrint is used as storage: openForSpreadsheet puts the writer's
// name there, and this hands it back after a message has covered the status line.
QString FrmPrint::restingStatus() const {
    if (mode() == PrintDialogMode::Spreadsheet)
        return LblPrint.caption;
    return f.platform.printer.deviceName().value_or(kProductName);
}

// Null means that the control is not a text box; the key, change and focus handlers rely on that
// to leave other controls alone.
TextBox* FrmPrint::textBox(PrintControl box) {
    switch (box) {
    case PrintControl::TxtFrom:
        return &TxtRange[0];
    case PrintControl::TxtTo:
        return &TxtRange[1];
    case PrintControl::TxtCopies:
        return &TxtCopies;
    default:
        return nullptr;
    }
}

OutputOptions FrmPrint::outputOptions() const {
    OutputOptions o;
    o.rowsMode = rowsMode();
    o.from = fromLine();
    o.to = toLine();
    o.selectionGrid = ChkGrid.value == 1;
    o.comments = ChkCom.value == 1;
    o.marking = f.options.markingMode();
    o.boldFont = f.options.boldFont();
    return o;
}

// Over the main window's toolbar, `offset` twips in from its left edge.
void FrmPrint::placeOverToolbar(int offset) {
    // The toolbar's position is relative to the main window, so both offsets are added to get a
    // place on the screen.
    rect.left = f.window.left + f.FrmTool.rect.left + offset;
    rect.top = f.window.top + f.FrmTool.rect.top + 950;
}

// The line numbers of the first and last line on screen.
void FrmPrint::fillRangeFromScreen() {
    if (!f.LblPc.empty()) {
        TxtRange[0].text = f.LblPc.front().caption;
        TxtRange[1].text = f.LblPc.back().caption;
    }
}

void FrmPrint::openForPrint() {
    f.enabled = false;
    caption = QStringLiteral(" Tombolix Print");
    placeOverToolbar(1240);
    LblName.caption = f.platform.printer.deviceName().value_or(kProductName);
    fillRangeFromScreen();
    // A game without a path has never been given a file, so Print to File and Comments stay
    // disabled for it.
    const bool saved = !f.document.path.isEmpty();
    CmdPrint[PrintButtonFile].enabled = saved;
    CmdPrint[PrintButtonComments].enabled = saved;
    visible = true;
    onActivate();
    setFocus(PrintControl::CmdPrint);
}

void FrmPrint::spreadsheetCommand() {
    // Otherwise the command has already given the editor the focus.
    if (f.fileCommands.spreadsheet())
        openForSpreadsheet();
}

void FrmPrint::openForSpreadsheet() {
    Board& b = f.board;
    f.enabled = false;
    caption = QStringLiteral(" Tombolix Spreadsheet");
    // View needs both a game folder and the spreadsheet file inside it; when no folder is returned
    // the file is not looked for and the button is disabled.
    const std::optional<QString> folder = f.workspace.prepareGameFolder();
    const bool hasFile =
        folder && f.platform.files.exists(*folder + QLatin1Char('/') +
                                          gamefiles::spreadsheetFileName(b.game().name));
    CmdSpread[SpreadButtonView].enabled = hasFile;
    frmSpreadCaption = hasFile ? QString() : kNoSpreadsheetMarker;
    frameCaption = QStringLiteral(" Range ");
    LblPrint.visible = false;
    copiesVisible = false;
    CmdPrint[PrintButtonFile].enabled = false;
    CmdPrint[PrintButtonComments].enabled = !f.document.path.isEmpty();
    // The status line to come back to after a message or an export.
    const QString writer = f.settings.spreadsheetWriterName();
    // The label was hidden above, so its caption is free to hold the resting status that
    // restingStatus() reads back.
    LblPrint.caption = writer.isEmpty() ? kProductName : writer;
    LblName.caption = LblPrint.caption;
    fillRangeFromScreen();
    frmSpreadVisible = true;
    placeOverToolbar(1600);
    visible = true;
    onActivate();
    setFocus(PrintControl::CmdCreate);
    f.settings.setSpreadsheetState(QStringLiteral("2"));
}

// True means the dialog is closed, also when it was not open to begin with; false is returned just
// while a job runs. The reset comes before the focus is handed over, so a second call finds the
// dialog invisible and does nothing.
bool FrmPrint::close() {
    if (!visible)
        return true;
    if (jobRunning())
        return false;
    unload();
    f.enabled = true;
    f.done(FocusAfter::VisibleEditor);
    return true;
}

void FrmPrint::onActivate() {
    Settings& s = f.settings;
    // A stored value other than 0 and 1 checks its box; one that is empty checks both.
    const auto follow = [](const QString& stored, DialogCheck& box) {
        // False tells the caller that nothing was stored; the box is then left for the caller to
        // set.
        if (stored.isEmpty())
            return false;
        box.value = stored == QLatin1String("0") ? 0 : 1;
        return true;
    };
    const QString grid = s.printGrid();
    const QString comments = s.printComments();
    if (!follow(grid, ChkGrid)) {
        ChkGrid.value = ChkCom.value = 1;
        return;
    }
    // Writing the value back tidies the setting: a stored "7" checks the box and is saved as "1".
    s.setPrintGrid(QString::number(ChkGrid.value));
    if (!follow(comments, ChkCom)) {
        ChkGrid.value = ChkCom.value = 1;
        return;
    }
    s.setPrintComments(QString::number(ChkCom.value));
}

// The choice is stored at the click, not when a job starts, so it is kept even if the dialog is
// closed without printing.
void FrmPrint::onChkClick(PrintControl box, int value) {
    const QString stored = value ? QStringLiteral("1") : QStringLiteral("0");
    if (box == PrintControl::ChkGrid) {
        ChkGrid.value = value;
        f.settings.setPrintGrid(stored);
    } else if (box == PrintControl::ChkCom) {
        ChkCom.value = value;
        f.settings.setPrintComments(stored);
    }
}

void FrmPrint::onOptPrintClick(int index) {
    restoreStatus();
    OptPrint[RangeAll].value = index == RangeAll;
    OptPrint[RangeRows].value = index == RangeRows;
    const bool rows = index == RangeRows;
    // Going back to All disables the boxes but leaves their numbers, which reappear when Rows is
    // chosen again.
    for (int i = 0; i < 2; ++i) {
        LblRange[static_cast<size_t>(i)].enabled = rows;
        TxtRange[static_cast<size_t>(i)].enabled = rows;
    }
}

// Controls that are not text boxes get their characters unchanged. In a text box just digits and
// Backspace get through, so a sign or a decimal point cannot be typed.
int FrmPrint::onKeyPress(PrintControl box, int ch) {
    if (!textBox(box))
        return ch;
    if (ch == KeyEnter)
        return 0;
    if (ch == KeyBackspace || (ch >= '0' && ch <= '9'))
        return ch;
    return 0;
}

void FrmPrint::onChange(PrintControl box, const QString& text) {
    TextBox* edit = textBox(box);
    if (!edit)
        return;
    if (box != PrintControl::TxtCopies)
        restoreStatus();
    edit->setText(text);
    // Text can arrive here without passing onKeyPress, so it is checked again as the box holds it.
    // "12a" empties the whole box instead of being cut to 12; an empty box is allowed while
    // editing and is filled in when the focus leaves.
    if (!edit->text.isEmpty() && !isNumeric(edit->text))
        edit->setText(QString());
}

// A right click fills in the extreme value: 1 for From, the number of rows of the board for To. It
// goes through onChange so that an old range error disappears too.
void FrmPrint::onMouseDown(PrintControl box, MouseButton button) {
    if (button != MouseButton::Right)
        return;
    if (box == PrintControl::TxtFrom && TxtRange[0].enabled)
        onChange(box, QStringLiteral("1"));
    else if (box == PrintControl::TxtTo && TxtRange[1].enabled)
        onChange(box, QString::number(f.board.GridData.rows()));
}

void FrmPrint::onCmdPrintClick(int index) {
    switch (index) {
    case PrintButtonPrint:
        print();
        break;
    case PrintButtonFile:
        printToFile();
        break;
    case PrintButtonComments:
        f.done(f.fileCommands.comments());
        break;
    case PrintButtonClose:
        // Cancel: the running job looks at the request at its next check.
        if (PicBar.visible || jobRunning()) {
            cancelRequested = true;
            f.platform.eventLoop.waitSeconds(0.1);
        } else {
            close();
        }
        break;
    default:
        break;
    }
}

void FrmPrint::onCmdSpreadClick(int index) {
    if (index == SpreadButtonCreate)
        createSpreadsheet();
    else if (index == SpreadButtonView)
        viewSpreadsheet();
}

void FrmPrint::onKeyUp(int keyCode) {
    if (keyCode != key::F1 || PicBar.visible)
        return;
    f.toolbar.openHelp(frmSpreadVisible ? QStringLiteral("spreadsheet")
                                        : QStringLiteral("printing"));
}

void FrmPrint::setFocus(PrintControl target) {
    if (target == focus)
        return;
    const PrintControl old = focus;
    // The old control is tidied before the new one selects its text. Moving from From to To may
    // rewrite both boxes, and the selection must be made on the final text.
    focus = target;
    lostFocus(old);
    gotFocus(target);
}

void FrmPrint::gotFocus(PrintControl target) {
    if (TextBox* box = textBox(target))
        box->selectAll();
}

void FrmPrint::lostFocus(PrintControl target) {
    if (target == PrintControl::TxtCopies)
        normaliseCopies();
    else if (target == PrintControl::TxtFrom || target == PrintControl::TxtTo) {
        // Leaving either box tidies both, so the pair is in order whichever one was edited.
        normaliseRange(0);
        normaliseRange(1);
    }
}

void FrmPrint::restoreStatus() {
    const QString resting = restingStatus();
    if (LblName.caption != resting)
        LblName.caption = resting;
}

// Blank or unreadable text becomes 1, and one leading zero is dropped: "05" gives 5, while "0" and
// "00" give 1. One is enough for a box of two characters.
void FrmPrint::normaliseCopies() {
    QString text = TxtCopies.text.trimmed();
    if (!isNumeric(text))
        text = QStringLiteral("1");
    if (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    if (text.isEmpty() || text == QLatin1String("0"))
        text = QStringLiteral("1");
    // Halves go to the even neighbour, as the integer conversion does.
    TxtCopies.setText(QString::number(static_cast<long long>(std::nearbyint(text.toDouble()))));
}

// "012" becomes 12, and "0" or "00" counts as empty. An empty or unreadable box takes the number
// of the first line on screen for From or the last for To; with no lines on screen the tidied text
// is kept.
void FrmPrint::normaliseRange(int index) {
    TextBox& box = TxtRange[static_cast<size_t>(index)];
    QString text = box.text.trimmed();
    if (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    if (text == QLatin1String("0"))
        text.clear();
    if (text.isEmpty() || !isNumeric(text)) {
        if (!f.LblPc.empty())
            text = index == 0 ? f.LblPc.front().caption : f.LblPc.back().caption;
    }
    box.setText(text);
}

bool FrmPrint::checkRange() {
    if (!rowsMode())
        return true;
    // The boxes may still hold half-edited text if the focus has not left them, so they are tidied
    // before the numbers are compared.
    normaliseRange(0);
    normaliseRange(1);
    if (fromLine() > toLine()) {
        f.platform.sound.beep();
        LblName.caption = QStringLiteral("'From' value cannot be greater than the 'To' value");
        setFocus(PrintControl::TxtFrom);
        // setFocus returns early when From already has the focus, so the text is selected here
        // explicitly.
        TxtRange[0].selectAll();
        return false;
    }
    // From needs no check of its own against the row count, since it is known by now not to exceed
    // To. With 40 rows, 30 to 50 fails here and 30 to 40 passes.
    const int rows = f.board.GridData.rows();
    if (toLine() > rows) {
        f.platform.sound.beep();
        LblName.caption =
            QStringLiteral("'To' value cannot be greater than ") + QString::number(rows);
        setFocus(PrintControl::TxtTo);
        TxtRange[1].selectAll();
        return false;
    }
    return true;
}

} // namespace tbx
