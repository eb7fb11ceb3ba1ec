#pragma once

#include <QString>

// The files a saved game has beside the program, in the game's own folder, and
// the texts they share: one home for the game file's reader and writer and for
// the outputs.
namespace tbx::gamefiles {

// A game's name: its file's name without the extension (".tbx").
QString gameNameOf(const QString& path);
// The game's folder: the program folder and the game's name.
QString folderFor(const QString& programFolder, const QString& gameName);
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
