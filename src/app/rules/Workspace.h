#pragma once

#include "app/Options.h"
#include "app/Settings.h"
#include "app/document/Document.h"
#include "board/Board.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace tbx {

class IdenticalWatch;

// Where the keyboard focus goes once a command is done: to the visible editor, or left
// where it is (numbers typed into the selection grid keep going there). A command only
// says it; the window moves the focus, in one place (FrmTombolix::done), after the
// command returns. The exceptions move it at once, while the command is still running,
// because what the command shows next is drawn with the focus where it then is: a
// refused pick the user chose to correct (retryPick), and a game file loaded or saved
// before a message about it (focusEditorNow).
enum class FocusAfter { VisibleEditor, Unchanged };

// The picture on the auto-select button: a line has just been completed, or not.
enum class AutoPicture { Normal, Winner };

// The two lists of the game's size the menus check: the highest number (25 + index)
// and the player columns (ColxColumns).
enum class ShapeList { Highest, Columns };

// What a command asks of the window while it runs, at the moment the command needs it.
// The window implements it; a command names no control and no part of the window.
class WindowPort {
public:
    // The busy pointer.
    virtual void busy(bool on) = 0;
    // The visible editor reloaded from the grid's current cell, the line label with it.
    virtual void reloadEditor() = 0;
    // The weeks text of the information bar counted again from the game's start date.
    virtual void refreshWeeks() = 0;
    // The locale the window writes dates in.
    virtual QLocale locale() const = 0;
    // The window takes input again after a command that shut it.
    virtual void enableWindow() = 0;
    // Program-made text of the pick and name editors (both boxes of each pair).
    virtual void setPickText(const QString& text) = 0;
    virtual void setNameText(const QString& text) = 0;
    virtual QString pickText() const = 0;
    // The pick editor and the name editor show the drawn state of the cell they cover.
    virtual void showCellUnderEditor() = 0;
    // The pick boxes refuse typing (a new line has no player yet).
    virtual void lockPickEditor() = 0;
    // The label naming the current line.
    virtual void setLineLabel(const QString& text) = 0;
    // Undo Changes is offered (a saved game changed).
    virtual void offerUndo() = 0;
    // The vertical scroll bar moved to `value`, the rows following it.
    virtual void scrollTo(int value) = 0;
    // The row labels numbered again from the first row.
    virtual void relabelRows() = 0;
    // The pick editor's boxes sized to the player grid's pick columns.
    virtual void fitPickEditor() = 0;
    // Clear Selected, Move Selected and Quick Picks follow whether any number is drawn.
    virtual void enableSelectionTools(bool anyDrawn) = 0;
    virtual void setAutoPicture(AutoPicture picture) = 0;
    // The automatic draw stops.
    virtual void stopAutoDraw() = 0;
    // The direction the next Sort of the current line's picks uses; each asks flips it.
    virtual SortDirection nextLineSortDirection() = 0;
    // The items of a size list and their check marks.
    virtual int listItems(ShapeList list) const = 0;
    virtual bool listItemChecked(ShapeList list, int index) const = 0;
    virtual void checkListItem(ShapeList list, int index) = 0;
    // A refused pick: the user chose to correct it (the editor keeps the typed text and
    // the focus), or to give it up (the editor shows `cellText` again).
    virtual void retryPick() = 0;
    virtual void abandonPick(const QString& cellText) = 0;

    // What the document's commands ask when a game is opened, saved or replaced.
    // Whether the window is on screen: a load or save of a window not yet shown leaves
    // the focus alone.
    virtual bool shown() const = 0;
    // The visible editor takes the focus now, before the command goes on to tell the user
    // something (see FocusAfter).
    virtual void focusEditorNow() = 0;
    // Undo Changes is no longer offered; and whether it is.
    virtual void withdrawUndo() = 0;
    virtual bool undoOffered() const = 0;
    // The calendar marks the game's start day, or no day.
    virtual void markStartDate(const std::optional<QDate>& day) = 0;
    // The weeks text of the information bar emptied.
    virtual void clearWeeks() = 0;
    // Both editors emptied, in the colours of an unmarked cell, the pick boxes locked.
    virtual void clearEditors() = 0;
    // The pick editor hidden (before the player columns change under it).
    virtual void hidePickEditor() = 0;
    // The editor for the grid's current cell shown over it: the name editor when it is
    // the one shown or the cell is a name, else the pick editor.
    virtual void showEditorForCell() = 0;
    // The name editor shown over the current cell.
    virtual void showNameEditor() = 0;
    // The recall item's caption: the last game's name, or empty when there is none.
    virtual void setRecallItem(const QString& caption) = 0;

protected:
    ~WindowPort() = default;
};

// How a change touched the game: lines' names or picks changed, or only their places,
// marks or the start date.
enum class Change { Lines, KeepingLines };

// What a command works on: the game and its view, the document, the options, the
// platform's services and the window port. The window owns every part of it.
struct Workspace {
    Board& board;
    Document& document;
    Options& options;
    const Platform& platform;
    WindowPort& window;
    IdenticalWatch& identical;

    // The document is changed; a saved game offers Undo Changes; a change of names or
    // picks is checked for lines that came to hold the same picks.
    void markChanged(Change change = Change::Lines);
    // The end of a command that changed many lines: the current cell back under the
    // editor, the editor reloaded, pointer and redrawing back, the game marked changed.
    [[nodiscard]] FocusAfter endBulk();
    // A message box titled "Tombolix".
    MsgResult message(const QString& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok);
    // A change to the drawn numbers made now, `how`, in the game's current week.
    DrawStamp stamp(DrawHow how) const;
    // The sound played for a drawn number that matches, when the option is on.
    void playMatchSound();
    // The stored settings beside the options (passwords, the spreadsheet writer).
    WritableSettings settings() const { return WritableSettings(platform.settings); }

    // Where the per-game folders and the emblem file are (gamefiles::outputsFolder).
    QString outputsFolder() const;
    // The open game's own folder, made when missing; nothing when no game file is open
    // or the folder cannot be made.
    std::optional<QString> prepareGameFolder();
    // The same for a command that writes into the folder: raises AppError naming the
    // folder and the system's reason when it cannot be made or written in.
    QString requireGameFolder();
};

// The sound file beside the program, and whether it counts as present (exists, at most
// 11,000 bytes).
QString soundPath(const Platform& platform);
bool soundFilePresent(const Platform& platform);

} // namespace tbx
