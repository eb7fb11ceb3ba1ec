#pragma once

// Captions the print dialog sets as it opens, locks and unlocks around a job.

#include <QString>

namespace tbx::print_texts {

inline const QString kProductName = QStringLiteral("Tombolix");
inline const QString kPrintFileCaption = QStringLiteral("Print to Fi&le");
// Print to File's caption while an export runs: the export then shows the bar.
inline const QString kProgressCaption = QStringLiteral("Progress");
// The spreadsheet frame's caption while the game has no spreadsheet file.
inline const QString kNoSpreadsheetMarker = QStringLiteral("Zelmorin");

} // namespace tbx::print_texts
