#pragma once

#include "support/Doubles.h"
#include "support/PlayDoubles.h"

#include <QPoint>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace tbx {
class FrmTombolix;
}

namespace tbx::test {

// The shape a play gives its game before it starts playing.
struct PlayShape {
    int columns = 10;
    int highest = 54;
    int lines = 24;
};

// "N10 H54 L24".
QString shapeName(const PlayShape& shape);
std::optional<PlayShape> parseShapeName(const QString& text);

// A long game played at random through the window's own entry points, as a user
// would: clicks on the grids, the toolbar and the menus that pop up, keys typed
// into whatever has the focus, the scroll bars, the automatic draw, saving and
// reopening. The seed decides every choice and every random number the program
// draws; the clock is the fake one. The log holds each command and every dialog
// it showed, with paths relative to the program folder.
class RandomPlay {
public:
    // `withFiles`: the play also saves, opens and restarts the program with its game
    // files (each costs a key derivation, tens of milliseconds).
    RandomPlay(std::uint64_t seed, PlayShape shape, bool withFiles);
    ~RandomPlay();
    RandomPlay(const RandomPlay&) = delete;
    RandomPlay& operator=(const RandomPlay&) = delete;

    // Starts the program and gives the game its shape through the toolbar.
    void start();
    // One command chosen at random.
    void step();
    // From now on the play leaves the highest number and the pick columns alone.
    void keepShape();
    // Adds rows through the toolbar until the game has its lines again.
    void regrowLines();
    int commands() const { return m_commands; }

    FrmTombolix& form();
    const QStringList& log() const { return m_log; }
    // Keeps the last `lines` of the log: long runs need only what led to a fault.
    void trimLog(int lines) {
        if (m_log.size() > lines)
            m_log.remove(0, m_log.size() - lines);
    }

    // Everything the user could observe once the play is over: the log, the window,
    // the stored preferences, the sounds and pages asked for, and then, with the
    // program closed, the tables of each game file the play saved.
    QStringList finish();

private:
    struct Command {
        const char* name;
        int weight;
        bool files; // only in plays with files
        void (RandomPlay::*run)();
    };
    static const std::vector<Command>& commandTable();

    Platform platform();
    void launch(const QString& commandLine);
    QString relative(QString text) const;
    void note(const QString& text) { m_log << text; }

    // Input as the window system delivers it.
    void key(int code, int ch, int shift = 0);
    void typeText(const QString& text);
    void finishEntry(bool pick);
    void tool(int index);
    void toolWithItem(int index, const char* menu, int item);

    // The commands.
    void clickPlayerCell();
    void rightClickPlayerCell();
    void typeName();
    void typePick();
    void editorKey();
    void clickNumber();
    void typeNumber();
    void toolbarCommand();
    void toolbarMenu();
    void sortAllPicks();
    void lineMenu();
    void changeShape();
    void scroll();
    void rowLabel();
    void calendarClick();
    void functionKey();
    void automaticDraw();
    void save();
    void saveAs();
    void open();
    void restart();
    void undoChanges();
    QString savedGame();

    // What the driver reads of the window, all of it here so that a change of
    // where the game lives touches these lines only.
    int lineCount() const;
    int pickColumns() const;
    int highestNumber() const;
    bool pickEditorShown() const;
    bool nameEditorShown() const;
    int scrollMaximum() const;
    bool calendarOpen() const;
    bool drawRunning() const;
    QPoint numberCellPoint(int row, int col) const;
    bool toolAvailable(int index) const;
    // Where a key goes: the focused editor, the selection grid, or the window alone.
    enum class KeyTarget { PickEditor, NameEditor, Numbers, Window };
    KeyTarget keyTarget() const;

    PlayShape m_shape;
    bool m_withFiles;
    bool m_shapeKept = false;
    TestPlatform m_tp;
    PlayRandom m_choices;
    PlayProgramRandom m_programRandom;
    QStringList m_log;
    PlayDialogs m_dialogs;
    QString m_commandLine;
    std::unique_ptr<FrmTombolix> m_form;
    int m_commands = 0;
};

} // namespace tbx::test
