#pragma once

#include "board/Controls.h"
#include "board/Keys.h"
#include "output/OutputOptions.h"

#include <QString>
#include <array>
#include <optional>

namespace tbx {

struct PrintJob;

class FrmTombolix;

// Print mode prints, writes the text report or opens the comments; spreadsheet
// mode creates or opens the game's spreadsheet.
enum class PrintDialogMode { Print, Spreadsheet };

// The dialog's controls that can hold the focus.
enum class PrintControl {
    None,
    OptAll,
    OptRows,
    TxtFrom,
    TxtTo,
    ChkCom,
    ChkGrid,
    TxtCopies,
    CmdPrint,
    CmdPrintFile,
    CmdComments,
    CmdClose,
    CmdCreate,
    CmdView,
};

// The buttons of CmdSpread, by index.
inline constexpr int SpreadButtonCreate = 0;
inline constexpr int SpreadButtonView = 1;
// The buttons of CmdPrint, by index.
inline constexpr int PrintButtonPrint = 0;
inline constexpr int PrintButtonFile = 1;
inline constexpr int PrintButtonComments = 2;
inline constexpr int PrintButtonClose = 3;
// OptPrint, by index.
inline constexpr int RangeAll = 0;
inline constexpr int RangeRows = 1;

struct DialogLabel {
    QString caption;
    bool enabled = true;
    bool visible = true;
};

struct DialogCheck {
    QString caption;
    int value = 1;
    bool enabled = true;
};

struct DialogOption {
    QString caption;
    bool value = false;
    bool enabled = true;
};

// The progress picture over the status line: the percentage in navy on white,
// with the part done filled navy and the text inverted over it.
struct ProgressPicture {
    Rect rect{260, 60, 3975, 255};
    bool visible = false;
    QString text;
    // Where the text starts, in twips from the left edge; none for the percentage's
    // place a little left of the middle.
    std::optional<int> textLeft;
    int filled = 0; // twips from the left edge
};

// What the dialog shows; every opening starts from the controls as they are made.
struct FrmPrintControls {
    QString caption = QStringLiteral(" Tombolix Print");
    Rect rect{0, 0, 4545, 2430}; // twips of the screen
    bool visible = false;
    bool enabled = true;
    PrintControl focus = PrintControl::None;

    DialogLabel LblName; // the status line
    ProgressPicture PicBar;
    QString frameCaption = QStringLiteral(" Print Range ");
    std::array<DialogOption, 2> OptPrint;
    std::array<DialogLabel, 2> LblRange;
    std::array<TextBox, 2> TxtRange;
    DialogCheck ChkCom;
    DialogCheck ChkGrid;
    DialogLabel LblPrint;
    TextBox TxtCopies;
    bool copiesVisible = true;
    std::array<Button, 4> CmdPrint;
    // The spreadsheet buttons; shown only in spreadsheet mode, over Print and Print to File.
    bool frmSpreadVisible = false;
    // Empty when the game's spreadsheet file exists, a marker text while it does not.
    QString frmSpreadCaption;
    std::array<Button, 2> CmdSpread;
    // Set by Cancel while a job runs; the job looks at it between pages.
    bool cancelRequested = false;
};

// FrmPrint, the small window every output of a game is started from: the range
// of lines, the selection-grid and comments options and the copies, checked
// before a job starts, locked while it runs, with its progress and Cancel.
class FrmPrint : public FrmPrintControls {
public:
    explicit FrmPrint(FrmTombolix& form);

    PrintDialogMode mode() const;
    bool rowsMode() const { return OptPrint[RangeRows].value; }
    // The range boxes as numbers (validated before any job reads them).
    int fromLine() const;
    int toLine() const;
    int copies() const;
    // A job runs: the dialog is enabled and its main button is not.
    bool jobRunning() const;

    // What the controls ask for, as every output takes it.
    OutputOptions outputOptions() const;
    // The printed report's job as the controls describe it.
    PrintJob job() const;
    // Print: the open game's report as the dialog is set, with the progress bar and
    // Cancel, the main window disabled meanwhile and put back after; does nothing
    // unless the dialog is open.
    void printGame();

    // Print... : prepares the dialog in print mode over the disabled main window.
    void openForPrint();
    // Spreadsheet... : prepares the dialog in spreadsheet mode over the disabled main
    // window, once the spreadsheet writer has been found.
    void openForSpreadsheet();
    // Spreadsheet... of the File menu and the toolbar: the dialog in spreadsheet mode for
    // a saved game once the spreadsheet writer has been found; otherwise the editor.
    void spreadsheetCommand();
    // Closes the dialog and enables the main window, unless a job runs.
    bool close();
    // The dialog goes away and forgets everything but the two stored options.
    void unload();

    void setFocus(PrintControl target);

    // Entry points for the desktop.
    void onActivate();
    void onChkClick(PrintControl box, int value);
    void onOptPrintClick(int index);
    // Typing into the copies and range boxes; returns the character to pass on, 0 to swallow it.
    int onKeyPress(PrintControl box, int ch);
    void onChange(PrintControl box, const QString& text);
    void onMouseDown(PrintControl box, MouseButton button);
    void onCmdPrintClick(int index);
    void onCmdSpreadClick(int index);
    void onKeyUp(int keyCode);
    // The close box or Esc; false when refused.
    bool onQueryUnload() { return close(); }

    TextBox* textBox(PrintControl box);
    // What the status line shows when nothing else is to be said.
    QString restingStatus() const;

private:
    void gotFocus(PrintControl target);
    void lostFocus(PrintControl target);
    void restoreStatus();
    void normaliseCopies();
    void normaliseRange(int index);
    // In Rows mode: normalises both boxes and checks them; false (with a beep and a
    // message on the status line) when the range cannot be printed.
    bool checkRange();
    void lock();
    void unlockAfterExport();
    void placeOverToolbar(int offset);
    void fillRangeFromScreen();
    void print();
    void printToFile();
    void createSpreadsheet();
    void viewSpreadsheet();
    // The end of a print, printed or failed.
    void finishPrint(bool releasePages);

    FrmTombolix& f;
};

} // namespace tbx
