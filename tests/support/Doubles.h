#pragma once

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/HelpViewer.h"
#include "platform/Platform.h"
#include "platform/PrinterSurface.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "platform/Sound.h"

#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os);
QT_END_NAMESPACE

namespace tbx::test {

struct MessageCall {
    QString text;
    QString title;
    MsgIcon icon;
    MsgButtons buttons;
};

struct MenuCall {
    PopupMenu menu;
    int x;
    int y;
};

// Records every dialog and answers from a script (default: the first button's answer).
class ScriptedDialogs final : public Dialogs {
public:
    MsgResult messageBox(const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) override;
    std::optional<PopupChoice> popupMenu(const PopupMenu& menu, int x, int y) override;
    std::optional<QString> openFileDialog(const FileDialogRequest& request) override;
    std::optional<QString> saveFileDialog(const FileDialogRequest& request) override;

    std::deque<MsgResult> answers;
    std::deque<std::optional<PopupChoice>> menuChoices;
    std::deque<std::optional<QString>> fileChoices;
    std::vector<FileDialogRequest> fileRequests; // open and save dialogs, in turn
    std::vector<MessageCall> messages;
    std::vector<MenuCall> menus;
    // Runs while a pop-up menu is open, to look at the window meanwhile.
    std::function<void(const PopupMenu&)> whileMenuOpen;
};

class FakeClock final : public Clock {
public:
    QDateTime now() const override { return current; }
    QDateTime current{QDate(2026, 12, 15), QTime(10, 0)};
};

// Advances the fake clock instead of waiting; may run scripted events meanwhile.
class FakeEventLoop final : public EventLoop {
public:
    explicit FakeEventLoop(FakeClock& clock) : m_clock(clock) {}
    void waitSeconds(double seconds) override;
    std::vector<double> waits;
    std::function<void()> duringWait;

private:
    FakeClock& m_clock;
};

// Returns the scripted values in turn, then 0.5.
class ScriptedRandom final : public Random {
public:
    void seedFromClock() override { ++seeds; }
    double next() override;
    std::deque<double> values;
    int seeds = 0;
};

class MemorySettings final : public SettingsStore {
public:
    std::optional<QString> value(const QString& key) const override;
    bool setValue(const QString& key, const QString& value) override;
    std::map<QString, QString> values;
    bool writable = true;
    int writes = 0;
};

// The real file system, with the kind of drive and the root test overridable per path
// prefix, and folders that deny writing even to a process that may write anywhere.
class FakeFileSystem final : public LocalFileSystem {
public:
    DriveType driveType(const QString& path) const override;
    bool isFileSystemRoot(const QString& path) const override;
    bool volumeReady(const QString& path) const override;
    bool canWriteIn(const QString& folder) const override;
    bool sameVolume(const QString& a, const QString& b) const override;
    Written copyFile(const QString& from, const QString& to) override;
    Written replaceFile(const QString& from, const QString& to) override;
    Written writeFile(const QString& path, const QByteArray& bytes) override;
    bool makeDir(const QString& path) override;
    std::optional<QString> makeWritableFolder(const QString& path) override;
    std::map<QString, DriveType> driveTypes; // longest matching prefix wins
    QStringList roots;
    QStringList deadVolumes;
    // Clean paths of folders in which nothing can be made: no file, no folder.
    QStringList readOnlyFolders;
    // Paths under these prefixes lie on a file system of their own, as on another drive.
    QStringList otherVolumes;
    // Copying, moving or writing onto these paths fails, as on a full or failing disk.
    QStringList refusedTargets;
    QStringList unreadableFiles; // reading them fails with a path/file access error
    QStringList readTextLines(const QString& path) const override;

private:
    bool isInReadOnlyFolder(const QString& path) const;
};

class RecordingShell final : public Shell {
public:
    bool openDocument(const QString& path) override {
        opened.push_back(path);
        return true;
    }
    bool openAddress(const QString& url) override {
        addresses.push_back(url);
        return true;
    }
    void updateDesktopDatabases(const QString& dataFolder) override {
        updatedDatabases.push_back(dataFolder);
    }
    QStringList opened;
    QStringList addresses;
    QStringList updatedDatabases;
};

// Records every help page asked for, as "folder/topic".
class RecordingHelp final : public HelpViewer {
public:
    void showHelp(const QString& folder, const QString& topic) override {
        shown.push_back(folder + QLatin1Char('/') + topic);
    }
    QStringList shown;
};

class RecordingSound final : public Sound {
public:
    void play(const QString& path) override { played.push_back(path); }
    void beep() override { ++beeps; }
    QStringList played;
    int beeps = 0;
};

class FakeScreen final : public Screen {
public:
    QSize sizePixels() const override { return size; }
    QSize size{1280, 1024};
};

// One drawing on the recording printer. Texts carry the font they were drawn in.
struct PrintOp {
    enum Kind { Text, Box, Fill, Picture, NewPage, EndDoc, KillDoc };
    Kind kind = Text;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    QString text;
    Colour colour = 0;
    QString font;
    double size = 0;
    bool bold = false;
    int drawWidth = 1;
};

// A printer with fixed text metrics: a character is 10 twips wide per point of
// the font size, a line 23 twips high per point (207 for 9 points), whatever the
// text. It records every drawing; `failAt` makes the n-th drawing raise a printer error.
class RecordingPrinter final : public PrinterSurface {
public:
    void setOrientation(int o) override { orientation = o; }
    double scaleWidth() const override { return width; }
    double currentX() const override { return m_x; }
    double currentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    void setFontName(const QString& name) override { m_font = name; }
    void setFontSize(double points) override { m_size = points; }
    void setFontBold(bool bold) override { m_bold = bold; }
    void setForeColor(Colour colour) override { m_colour = colour; }
    void setFontTransparent(bool transparent) override { m_transparent = transparent; }
    void setDrawWidth(int w) override { m_drawWidth = w; }
    void print(const QString& text) override;
    void line(double x, double y, double dx, double dy, Colour colour, BoxStyle style) override;
    void paintPicture(PrintPicture picture, double x, double y, double w, double h) override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString&) const override { return m_size * 23; }
    void newPage() override;
    void endDoc() override;
    void killDoc() override;
    std::optional<QString> deviceName() const override { return device; }

    // The drawings of page `n` (1-based) and the pages begun so far.
    std::vector<PrintOp> page(int n) const;
    int pages() const;
    std::vector<QString> texts(int pageNumber) const;

    std::vector<PrintOp> ops;
    std::optional<QString> device = QStringLiteral("Recording Printer");
    double width = 11520;
    int orientation = 0;
    int failAt = -1;

private:
    void record(PrintOp::Kind kind, double x = 0, double y = 0, double w = 0, double h = 0,
                const QString& text = QString(), Colour colour = 0);
    double m_x = 0;
    double m_y = 0;
    QString m_font = QStringLiteral("Arial");
    double m_size = 9;
    bool m_bold = false;
    Colour m_colour = 0;
    bool m_transparent = true;
    int m_drawWidth = 1;
};

// Every double, a temporary program folder, and the Platform made of them.
struct TestPlatform {
    TestPlatform();
    Platform platform() const;
    // The same platform printing on another surface.
    Platform platform(PrinterSurface& surface) const;
    QString programFolder() const { return folder.path(); }
    // The user's own data folder of the program, in the data folder; not made until
    // something is written there.
    QString userDataFolder() const { return dataHome.path() + QStringLiteral("/Velmora/Tombolix"); }
    // Writes a sound file of that many bytes beside the program.
    void writeSound(qint64 bytes) const;

    QTemporaryDir folder;
    // The user's data folder, where the file association is written.
    QTemporaryDir dataHome;
    mutable ScriptedDialogs dialogs;
    mutable FakeClock clock;
    mutable FakeEventLoop eventLoop{clock};
    mutable ScriptedRandom random;
    mutable MemorySettings settings;
    mutable FakeFileSystem files;
    mutable RecordingShell shell;
    mutable RecordingSound sound;
    mutable FakeScreen screen;
    mutable RecordingHelp help;
    mutable RecordingPrinter printer;
    QString commandLine;
};

} // namespace tbx::test
