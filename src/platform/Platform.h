#pragma once

#include <QString>

namespace tbx {

class Dialogs;
class EventLoop;
class Clock;
class Random;
class SettingsStore;
class FileSystem;
class Shell;
class Sound;
class Screen;
class HelpViewer;
class PrinterSurface;

// The outside world as the model sees it. Every member must outlive the form.
struct Platform {
    Dialogs& dialogs;
    EventLoop& eventLoop;
    Clock& clock;
    Random& random;
    SettingsStore& settings;
    FileSystem& files;
    Shell& shell;
    Sound& sound;
    Screen& screen;
    HelpViewer& help;
    PrinterSurface& printer; // the default printer
    QString programFolder;   // folder of the executable, without a trailing slash
    QString commandLine;     // the game file named on the command line, or empty
    // The program's executable, which the file association starts with a game.
    QString executablePath;
    // The user's data folder ($XDG_DATA_HOME) that holds the file association; none
    // leaves the association alone.
    QString dataFolder;
    // The user's own folder of this program's data ($XDG_DATA_HOME/Velmora/Tombolix): the
    // per-game folders and the emblem file go there when the program folder cannot be
    // written (a system-wide or shared install).
    QString userDataFolder;
};

} // namespace tbx
