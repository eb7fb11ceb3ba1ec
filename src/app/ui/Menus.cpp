/*
 * Holds the items of the window's menus and puts them together into pop-up menus on request. Each
 * array is a member that other code changes directly, by ticking, hiding or renaming items. When a
 * menu is asked for by name, shapes() tells which array forms its top level, which arrays hang
 * below it as submenus and which one is inserted; array() turns those names into the members, and
 * popup() builds the result from their present state. Items are known by array name and index, so
 * their order matters.
 */
#include "Menus.h"

#include "app/rules/GameShape.h"
#include "board/Board.h"

#include <algorithm>
#include <map>

namespace tbx {

namespace {

// A caption of "-" stands for a separator line, and "&" marks the access key.
MenuArray items(std::initializer_list<const char*> captions) {
    MenuArray a;
    for (const char* c : captions)
        a.push_back(MenuItem{QString::fromUtf8(c)});
    return a;
}

struct MenuShape {
    const char* top;
    // Keyed by the index of the parent item in the top array.
    std::map<int, const char*> submenus;
    // Another array's items, shown before the top array's item `before`.
    int before = -1;
    const char* inserted = nullptr;
};

// Built on the first call and shared from then on. The names must match those in array(), and the
// keys are positions in the item lists set up by the constructor: for MnuPopupx, 3 is the picks
// item and 4 the players item.
const std::map<QString, MenuShape>& shapes() {
    static const std::map<QString, MenuShape> s = {
        {QStringLiteral("MnuFile"),
         {"MnuFiles",
          {{FilesShell, "MnuShell"}, {FilesRecall, "MnuReCall"}},
          FilesSpreadsheetSeparator,
          "MnuPlayersCsv"}},
        {QStringLiteral("MnuPlayBtn"), {"MnuPlayers", {{0, "MnuPos"}}}},
        {QStringLiteral("MnuPlayersPop"), {"MnuPosPop", {}}},
        {QStringLiteral("MnuOptions"),
         {"MnuOpt", {{0, "MnuOptNum"}, {1, "MnuHigh"}, {2, "MnuColx"}, {4, "MnuGrid"}}}},
        {QStringLiteral("MnuHighPop"), {"MnuHighTool", {}}},
        {QStringLiteral("MnuColHigh"), {"MnuColxPop", {}}},
        {QStringLiteral("MnuGridPop"), {"MnuGridPops", {}}},
        {QStringLiteral("MnuTool"), {"MnuTools", {{3, "MnuMovWin"}, {7, "MnuMovNum"}}}},
        {QStringLiteral("MnuSave"), {"MnuPrompt", {}}},
        {QStringLiteral("MnuInfo"), {"MnuInfos", {}, InfosClose, "MnuDraws"}},
        {QStringLiteral("MnuHighSub"), {"MnuHighLite", {}}},
        {QStringLiteral("MnuPopupx"), {"MnuData", {{3, "MnuNumx"}, {4, "MnuMovex"}}}},
    };
    return s;
}

} // namespace

// The order of the captions fixes each item's index. An item added in the middle shifts the ones
// after it, so the keys in shapes() and the index constants used with the array have to change
// along with it.
Menus::Menus() {
    MnuFiles = items({"New &Game", "-", "&Open...", "Sa&ve", "Save &As...", "-", "&Print...",
                      "Co&mments...", "&Spreadsheet...", "-", "&Files", "&Last", "-", "&Exit", "-",
                      "&Close"});
    // Opens with a separator because it is inserted into the file menu in front of an existing
    // one, which closes the group.
    MnuPlayersCsv = items({"-", "&Import Players...", "E&xport Players..."});
    MnuShell = items({"&Text File...", "Spreads&heet File..."});
    MnuReCall = items({""});
    MnuPlayers = items(
        {"&Position By", "-", "&Add Row ", "&Delete Row ", "-", "&Remove Players", "-", "&Close"});
    MnuPos = items({"&A to Z   ", "&Z to A   ", "-", "&Most Selected   ", "&Least Selected   "});
    MnuPosPop = items({"&A to Z     F5", "&Z to A     F6", "-", "&Most Selected      F7",
                       "&Least Selected     F8", "-", "&Close"});
    MnuOpt = items({"&Selected &Numbers", "&Highest Number", "&Player Columns", "-", "&Grid",
                    "&Sound", "&Auto Position", "-", "&Close"});
    MnuOptNum = items({"&Highlight", "&Delete"});
    MnuHigh = items({"25"});
    MnuHighTool = items({"25"});
    MnuColx = items({"5"});
    MnuColxPop = items({"5"});
    MnuGrid = items({"3&D", "&Flat", "-", "Bold &Font", "&Divider Lines"});
    MnuGridPops = items({"3&D", "&Flat", "-", "&Bold Font", "&Divider Lines", "-", "&Close"});
    MnuTools = items({"&Undo Changes", "-", "&Clear Selected    ", "Move Selected", "-",
                      "&Remove Picks   ", "&Quick Picks       ", "Sort Picks", "-", "&Close"});
    MnuMovWin = items({"&Left", "&Right"});
    MnuMovNum = items({"&Ascending", "&Descending", "&Player"});
    // Hidden items keep their place in the array, so the indices of the others do not depend on
    // what is shown.
    MnuMovNum[MovNumPlayer].visible = false;
    MnuPrompt = items({"Prompt for Unsaved &Games", "Prompt for &Unsaved Changes",
                       "&Automatically Save Changes", "-", "&Close"});
    MnuPrompt[PromptAutoSave].visible = false;
    MnuInfos = items({"&Players", "&Start Date", "&Weeks", "-", "&Close"});
    MnuInfos[InfosPlayers].checked = true;
    // Ends with a separator because it is inserted right before the Close item of MnuInfos.
    MnuDraws =
        items({"&Nearest to Complete...   Ctrl+Shift+N", "&Find Identical Picks...   Ctrl+Shift+I",
               "&Draw Log...   Ctrl+Shift+L", "-"});
    MnuHighLite = items({"&BackGround", "&Number", "-", "&Close"});
    MnuNumx = items({"&Remove", "&Quick Pick", "&Ascending"});
    MnuData = items({"&Add Row", "&Delete Row", "-", "Pic&ks", "&Players", "-", "&Close"});
    MnuMovex = items({""});
}

// The table holds pointers to members, not to objects, so one static table serves whichever Menus
// object is asked. An unknown name gives null. An array missing from the table would appear in a
// pop-up with no items.
MenuArray* Menus::array(const QString& name) {
    static const std::map<QString, MenuArray Menus::*> members = {
        {QStringLiteral("MnuFiles"), &Menus::MnuFiles},
        {QStringLiteral("MnuPlayersCsv"), &Menus::MnuPlayersCsv},
        {QStringLiteral("MnuShell"), &Menus::MnuShell},
        {QStringLiteral("MnuReCall"), &Menus::MnuReCall},
        {QStringLiteral("MnuPlayers"), &Menus::MnuPlayers},
        {QStringLiteral("MnuPos"), &Menus::MnuPos},
        {QStringLiteral("MnuPosPop"), &Menus::MnuPosPop},
        {QStringLiteral("MnuOpt"), &Menus::MnuOpt},
        {QStringLiteral("MnuOptNum"), &Menus::MnuOptNum},
        {QStringLiteral("MnuHigh"), &Menus::MnuHigh},
        {QStringLiteral("MnuColx"), &Menus::MnuColx},
        {QStringLiteral("MnuGrid"), &Menus::MnuGrid},
        {QStringLiteral("MnuHighTool"), &Menus::MnuHighTool},
        {QStringLiteral("MnuColxPop"), &Menus::MnuColxPop},
        {QStringLiteral("MnuGridPops"), &Menus::MnuGridPops},
        {QStringLiteral("MnuTools"), &Menus::MnuTools},
        {QStringLiteral("MnuMovWin"), &Menus::MnuMovWin},
        {QStringLiteral("MnuMovNum"), &Menus::MnuMovNum},
        {QStringLiteral("MnuPrompt"), &Menus::MnuPrompt},
        {QStringLiteral("MnuInfos"), &Menus::MnuInfos},
        {QStringLiteral("MnuDraws"), &Menus::MnuDraws},
        {QStringLiteral("MnuHighLite"), &Menus::MnuHighLite},
        {QStringLiteral("MnuNumx"), &Menus::MnuNumx},
        {QStringLiteral("MnuData"), &Menus::MnuData},
        {QStringLiteral("MnuMovex"), &Menus::MnuMovex},
    };
    const auto it = members.find(name);
    return it == members.end() ? nullptr : &(this->*(it->second));
}

// Sets the option lists back to their starting items and ticks. The menu bar and the toolbar
// pop-up have separate arrays, which must be given the same items and ticks, since one index is
// used for both.
void Menus::fillOptionMenus() {
    // Cutting back to one item first keeps a second call from doubling the list. Replacing item 0
    // also clears its tick.
    MnuHigh.resize(1);
    MnuHighTool.resize(1);
    MnuHigh[0] = MenuItem{QStringLiteral("25")};
    MnuHighTool[0] = MenuItem{QStringLiteral("25")};
    // Together with item 0 this gives 30 entries, 25 to 54, so the entry for a number n has index
    // n - 25.
    for (int i = 1; i <= 29; ++i) {
        MnuHigh.push_back(MenuItem{QString::number(25 + i)});
        MnuHighTool.push_back(MenuItem{QString::number(25 + i)});
    }
    MnuHigh[highIndex(HighestNumberMax)].checked = true;
    MnuHighTool[highIndex(HighestNumberMax)].checked = true;

    for (MenuArray* a : {&MnuColx, &MnuColxPop}) {
        a->clear();
        // A zero in ColxColumns stands for a separator and takes up an index like the numbers do.
        for (int n : ColxColumns)
            a->push_back(MenuItem{n == 0 ? QStringLiteral("-") : QString::number(n)});
        (*a)[ColxTen].checked = true;
    }
}

// An unknown menu name gives a menu without items rather than an error.
PopupMenu Menus::popup(const QString& menuName, const std::optional<PopupChoice>& defaultItem) {
    PopupMenu menu{menuName, {}};
    const auto shape = shapes().find(menuName);
    if (shape == shapes().end())
        return menu;

    auto build = [&](const QString& arrayName) {
        std::vector<PopupItem> out;
        const MenuArray* a = array(arrayName);
        if (!a)
            return out;
        for (int i = 0; i < static_cast<int>(a->size()); ++i) {
            const MenuItem& m = (*a)[static_cast<size_t>(i)];
            if (!m.visible)
                continue;
            // The index stored is the one in the array, not the place in the pop-up, so a chosen
            // item can be traced back to its array. If item 1 of four is hidden, the result
            // carries the indices 0, 2 and 3.
            PopupItem p{arrayName, i, m.caption, m.checked, m.enabled, false, {}};
            // The array name is compared too, as an inserted array or a submenu has items with the
            // same index numbers.
            p.isDefault = defaultItem && defaultItem->menu == arrayName && defaultItem->index == i;
            out.push_back(std::move(p));
        }
        return out;
    };

    const QString top = QString::fromUtf8(shape->second.top);
    menu.items = build(top);
    if (shape->second.inserted) {
        // Only top items are in the list at this point, so the index alone identifies the place.
        // If that item is hidden, the search ends at the list's end and the inserted items go
        // last.
        const auto at = std::find_if(menu.items.begin(), menu.items.end(), [&](const PopupItem& i) {
            return i.index == shape->second.before;
        });
        std::vector<PopupItem> more = build(QString::fromUtf8(shape->second.inserted));
        menu.items.insert(at, more.begin(), more.end());
    }
    for (PopupItem& item : menu.items) {
        // Inserted items count from 0 in their own array, and one could otherwise pick up a
        // submenu meant for the top item with that index. Submenus go one level deep.
        if (item.menu != top)
            continue;
        const auto sub = shape->second.submenus.find(item.index);
        if (sub != shape->second.submenus.end())
            item.children = build(QString::fromUtf8(sub->second));
    }
    return menu;
}

} // namespace tbx
