#pragma once

#include <QString>

// Every key of section "Options", declared once: the typed accessors of
// `Options` and `Settings`, the fallbacks and the load/save tables are all
// made from this list.
//
// OPTION(getter, setter, key, fallback, meaning): a True/False preference the
//   user switches in the menus; held in `Options` for the run, loaded at
//   start-up and written back whenever an option changes.
// STORED(getter, setter, key, fallback, meaning): a text value read from and
//   written to the store at the moment it is needed.
#define TOMBOLIX_SETTINGS(OPTION, STORED)                                                          \
    OPTION(highlightSelected, setHighlightSelected, "HLTDEL", true,                                \
           "selected numbers shown highlighted (True) or deleted (False)")                         \
    OPTION(highlightBackground, setHighlightBackground, "HBCFC", true,                             \
           "highlight style: background (True) or number (False)")                                 \
    OPTION(flatGridLines, setFlatGridLines, "GRD3DFLAT", true,                                     \
           "flat grid lines (True) or inset 3D lines (False)")                                     \
    OPTION(boldFont, setBoldFont, "BFONT", false, "bold font in both grids")                       \
    OPTION(dividerLines, setDividerLines, "DVLN", false,                                           \
           "divider lines under every second player line")                                         \
    OPTION(sound, setSound, "SND", true, "sound when a line becomes complete")                     \
    OPTION(autoPosition, setAutoPosition, "APO", true,                                             \
           "a complete line moves the lines into order")                                           \
    OPTION(promptUnsavedGames, setPromptUnsavedGames, "USG", true,                                 \
           "ask before discarding a game that was never saved")                                    \
    OPTION(promptUnsavedChanges, setPromptUnsavedChanges, "USC", true,                             \
           "ask before discarding unsaved changes to a saved game")                                \
    OPTION(autoSaveChanges, setAutoSaveChanges, "ASC", false,                                      \
           "save changes to a saved game without asking")                                          \
    STORED(lastGame, setLastGame, "LST", "Zelmorin",                                               \
           "the game offered by the recall item; the fallback is a marker, never a path")          \
    STORED(spreadsheetState, setSpreadsheetState, "MSE", "0",                                      \
           "spreadsheet writer for this run: 0 unchecked, 1 unusable, 2 usable")                   \
    STORED(spreadsheetWriterName, setSpreadsheetWriterName, "MSENM", "Tombolix",                   \
           "spreadsheet writer name and version")                                                  \
    STORED(cdRomOverride, setCdRomOverride, "CDR", "",                                             \
           "CDROff lets the program run from a CD (set by hand)")                                  \
    STORED(removableOverride, setRemovableOverride, "RDD", "",                                     \
           "RDDOff lets the program run from a network or removable drive (set by hand)")          \
    STORED(printGrid, setPrintGrid, "PPG", "1", "print the selection grid")                        \
    STORED(printComments, setPrintComments, "PCM", "1", "print the comments")                      \
    STORED(gamePassword, setGamePassword, "GPWD", "741QRmoz86093",                                 \
           "the password game files are keyed with (never written by the program)")                \
    STORED(sheetPassword, setSheetPassword, "SPWD", "385-Kol-7106",                                \
           "the password exported sheets are protected with (never shown, never written by "       \
           "the program)")

namespace tbx {

// The value a key reads as when it is missing ("True"/"False" for an option).
QString settingFallback(const QString& key);

} // namespace tbx
