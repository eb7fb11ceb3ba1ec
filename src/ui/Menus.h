#pragma once

#include "Controls.h"
#include "platform/Dialogs.h"

#include <QString>
#include <optional>

namespace tbx {

// Every pop-up menu of the main window, as control arrays addressed by index.
// The menus are the live state of the options: their check marks are what the
// settings store mirrors.
struct Menus {
    Menus();

    MenuArray MnuFiles;
    MenuArray MnuShell;
    MenuArray MnuReCall;
    MenuArray MnuPlayers;
    MenuArray MnuPos;
    MenuArray MnuPosPop;
    MenuArray MnuOpt;
    MenuArray MnuOptNum;
    MenuArray MnuHigh;
    MenuArray MnuColx;
    MenuArray MnuGrid;
    MenuArray MnuHighTool;
    MenuArray MnuColxPop;
    MenuArray MnuGridPops;
    MenuArray MnuTools;
    MenuArray MnuMovWin;
    MenuArray MnuMovNum;
    MenuArray MnuPrompt;
    MenuArray MnuInfos;
    MenuArray MnuHighLite;
    MenuArray MnuNumx;
    MenuArray MnuData;
    MenuArray MnuMovex; // the Players submenu of the line menu, built when it opens

    // The array of that name; nullptr for an unknown name.
    MenuArray* array(const QString& name);

    // Fills the highest-number and player-column menus (and their toolbar copies).
    void fillOptionMenus();

    // The menu as it pops up: visible items only, with their submenus, and the
    // default item drawn bold. Names: MnuFile, MnuPlayBtn, MnuPlayersPop,
    // MnuOptions, MnuHighPop, MnuColHigh, MnuGridPop, MnuTool, MnuSave, MnuInfo,
    // MnuHighSub.
    PopupMenu popup(const QString& menuName,
                    const std::optional<PopupChoice>& defaultItem = std::nullopt);
};

// Index of the highest-number item for H (25 -> 0, 54 -> 29).
inline int highIndex(int highest) {
    return highest - 25;
}

} // namespace tbx
