#pragma once

#include "ui/Menus.h"

#include <QString>
#include <array>

namespace tbx {

// Every key of section "Options", its value when missing and its meaning.
struct SettingKey {
    const char* key;
    const char* fallback;
    const char* meaning;
};

inline constexpr std::array<SettingKey, 18> kSettingKeys{{
    {"HLTDEL", "True", "selected numbers shown highlighted (True) or deleted (False)"},
    {"HBCFC", "True", "highlight style: background (True) or number (False)"},
    {"GRD3DFLAT", "True", "flat grid lines (True) or inset 3D lines (False)"},
    {"BFONT", "False", "bold font in both grids"},
    {"DVLN", "False", "divider lines under every second player line"},
    {"SND", "True", "sound when a line becomes complete"},
    {"APO", "True", "a complete line moves the lines into order"},
    {"USG", "True", "ask before discarding a game that was never saved"},
    {"USC", "True", "ask before discarding unsaved changes to a saved game"},
    {"ASC", "False", "save changes to a saved game without asking"},
    {"LST", "Zelmorin",
     "the game offered by the recall item; the fallback is a marker, never a path"},
    {"MSE", "0", "spreadsheet writer for this run: 0 unchecked, 1 unusable, 2 usable"},
    {"MSENM", "Tombolix", "spreadsheet writer name and version"},
    {"CDR", "", "CDROff lets the program run from a CD (set by hand)"},
    {"RDD", "", "RDDOff lets the program run from a network or removable drive (set by hand)"},
    {"PPG", "1", "print the selection grid"},
    {"PCM", "1", "print the comments"},
    {"GPWD", "741QRmoz86093", "the password game files are keyed with (read only, never written)"},
}};

// The value a key reads as when it is missing.
QString settingFallback(const QString& key);

// The ten option keys in the order they are read, with the menu item each mirrors.
struct OptionKey {
    const char* key;
    MenuArray Menus::*menu;
    int index;
};

inline const std::array<OptionKey, 10> kOptionKeys{{
    {"HLTDEL", &Menus::MnuOptNum, 0},
    {"HBCFC", &Menus::MnuHighLite, 0},
    {"GRD3DFLAT", &Menus::MnuGrid, 1},
    {"BFONT", &Menus::MnuGrid, 3},
    {"DVLN", &Menus::MnuGrid, 4},
    {"SND", &Menus::MnuOpt, 5},
    {"APO", &Menus::MnuOpt, 6},
    {"USG", &Menus::MnuPrompt, 0},
    {"USC", &Menus::MnuPrompt, 1},
    {"ASC", &Menus::MnuPrompt, 2},
}};

} // namespace tbx
