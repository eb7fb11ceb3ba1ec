#pragma once

#include "app/rules/Workspace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tbx {

class FileCommands;
class GameFile;

// The recall item, dropped game files, the command-line path and the file association.
class Recall {
public:
    Recall(Workspace& workspace, GameFile& file, FileCommands& commands)
        : ws(workspace), m_file(file), m_commands(commands) {}

    // Writes the .tbx association into the user's data folder when it is missing or
    // starts another program; leaves an intact one alone.
    void checkFileAssociation();
    // Fills the recall item from the last game (setting LST).
    void fillRecallItem();
    // The recall item: swaps to the last game, which then names the one it replaced.
    [[nodiscard]] FocusAfter recallGame();
    // Files dropped on the player grid (empty when the data held no file list):
    // the first one is opened when it is another game file.
    [[nodiscard]] FocusAfter dropFiles(const QStringList& paths);
    // Replaces the document's path with its absolute, cleaned form (links are not followed)
    // when the file exists; true when it did.
    bool getLongFilename();

    // The files of the association, relative to the data folder, and what they hold
    // for a program started as `executable` with its emblem at `icon`.
    static QString mimePackageFile();
    static QString desktopEntryFile();
    static QByteArray mimePackage();
    static QByteArray desktopEntry(const QString& executable, const QString& icon);
    // The game files' type in the desktop's file-type database.
    static QString gameMimeType();

private:
    // The end of every path in: the program folder current, the editor to be focused.
    FocusAfter endCommand();
    // Opens a game that replaces the open one; failures go to reportOpenFailure.
    bool loadInto(const QString& path);

    Workspace& ws;
    GameFile& m_file;
    FileCommands& m_commands;
};

} // namespace tbx
