#pragma once

#include "OutputOptions.h"
#include "OutputProgress.h"
#include "platform/Workbook.h"

#include <QString>
#include <optional>

namespace tbx {

class FileSystem;
class Game;

// Where the parts of the sheet go for a number of player columns (columns count from
// A = 1). The rules end before column `rulesEnd`.
struct SheetLayout {
    double columnWidth;
    int titleColumnWithGrid;
    int titleColumnWithoutGrid;
    int noticeColumnWithGrid;    // in row 8
    int noticeColumnWithoutGrid; // in row 3
    int dateColumn;
    int infoColumnTwoTexts;
    int infoColumnOneText;
    int footerColumn;
    int rulesEnd;

    static SheetLayout forPlayerColumns(int n);
};

enum class ExportOutcome { Saved, Cancelled, Failed };

struct ExportResult {
    ExportOutcome outcome = ExportOutcome::Saved;
    QString message; // the warning to show when it failed
};

// What the workbook needs besides the game and its options.
struct SheetContext {
    ReportContext report;
    FileSystem& files;
    QString emblemFolder; // where the emblem file is kept (the outputs folder)
    QString password;     // the sheet is protected with it
};

// A game as a protected workbook: a header with the emblem, the title and the
// maker's name, the selection grid, a date row, a row per player line with its
// matched cells filled, a footer and the comments. Rules are drawn as thin cell
// borders along their rows and the emblem's frame is drawn into the picture itself,
// as the workbook writer has no line shapes. Nothing when the progress asked to
// cancel; throws AppError when the comments file cannot be read.
std::optional<sheet::Sheet> gameSheet(const Game& game, const OutputOptions& options,
                                      const SheetContext& context, OutputProgress& progress);
// Builds the sheet and saves it at `path`, replacing the file there.
ExportResult exportWorkbook(const Game& game, const OutputOptions& options,
                            const SheetContext& context, const QString& path,
                            OutputProgress& progress);

// The lock file a spreadsheet program keeps beside a workbook it has open.
QString workbookLockFile(const QString& workbookPath);
// The sheet's name for a game name: one longer than 30 characters is cut to 27
// followed by "...".
QString sheetNameFor(const QString& gameName);

} // namespace tbx
