#pragma once

#include <QString>

namespace tbx {
class FileSystem;
}

// The files a saved game has in its own folder, and the texts they share: one home
// for the game file's reader and writer and for the outputs.
namespace tbx::gamefiles {

// A game's name: its file's name without the extension (".tbx").
QString gameNameOf(const QString& path);
// Where the per-game folders and the emblem file are: the program folder while new
// files can be made in it, where they have always been; else the user's own data
// folder, so that a program installed where its user may not write still makes its
// outputs. An empty `userDataFolder` keeps the program folder.
QString outputsFolder(const FileSystem& fs, const QString& programFolder,
                      const QString& userDataFolder);
// The game's folder: the outputs folder and the game's name.
QString folderFor(const QString& outputsFolder, const QString& gameName);
// The game's folder, made (with the outputs folder) when it is missing. Raises
// AppError 75 that names the folder and the system's reason when it cannot be made
// or new files cannot be made in it.
QString preparedGameFolder(FileSystem& fs, const QString& outputsFolder, const QString& gameName);
// The names of the text report, the workbook and the comments file of a game.
QString textReportFileName(const QString& gameName);
QString spreadsheetFileName(const QString& gameName);
QString commentsFileName(const QString& gameName);
// The fixed notice line of the reports and the comments file (it begins with a
// blank), the words it opens with, and the maker's web address.
QString noticeLine();
QString noticeLineOpening();
QString makerWebAddress();
// "Version 1.0.0": the program's version as the about box and the printed report
// show it.
QString versionText();
// A new comments file: lines that explain it, CR LF line ends.
QString commentsTemplate();
// The lines of a comments file that are never printed or reported: the
// instruction lines a new file starts with, and any user line that names the
// program.
bool isInstructionLine(const QString& line);

} // namespace tbx::gamefiles
