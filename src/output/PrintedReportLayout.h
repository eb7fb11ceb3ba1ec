#pragma once

// Colours, fonts and measures (twips) of the printed report, shared by its body and
// its page bands and comments.

#include "platform/Colour.h"

#include <QString>

namespace tbx::report_layout {

inline constexpr Colour Black = 0x00000000;
inline constexpr Colour Navy = 0x00800000;
inline constexpr Colour White = 0x00FFFFFF;
inline constexpr Colour SelectedFill = 0x0080FFFF;
inline const QString Arial = QStringLiteral("Arial");
inline const QString TimesNewRoman = QStringLiteral("Times New Roman");

inline constexpr double LineLeft = 350;
inline constexpr double CellHeight = 260;
inline constexpr double BarWidth = 10900;
inline constexpr double GridCell = 500;
inline constexpr int CommentWidth = 108;

} // namespace tbx::report_layout
