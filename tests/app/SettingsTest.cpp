/*
 * Checks that the on/off options agree wherever they show: the settings store, the menus' check
 * marks, the two grids, the divider frames and a toolbar button. The load tests fill the store
 * double, load the form and compare it with the table kOptions. The click tests start the whole
 * window, send choices through runMenuItem and look at the menus, the store and the focus
 * afterwards. The form is built on first use, so whatever start-up reads has to be in the doubles
 * before load, form or startUp is called.
 */
#include "FormFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace tbx::test {
namespace {

// The ten option keys and the menu item each one mirrors.
struct Option {
    // The name in the settings store, which holds the state as the text "True" or "False".
    const char* key;
    // The menu array's name as menus.array looks it up; index counts from zero inside that array.
    const char* menu;
    int index;
    // The item's state when the store has no value for the key, or one that cannot be read as true
    // or false.
    bool byDefault;
};

// Where two items exclude each other, one of them has the key and its partner has none: HLTDEL
// mirrors MnuOptNum 0, and MnuOptNum 1 must show the opposite. MnuHighLite 1 and MnuGrid 0 are
// such partners too, so the tests check them apart from this table.
const std::vector<Option> kOptions = {
    {"HLTDEL", "MnuOptNum", 0, true},  {"HBCFC", "MnuHighLite", 0, true},
    {"GRD3DFLAT", "MnuGrid", 1, true}, {"BFONT", "MnuGrid", 3, false},
    {"DVLN", "MnuGrid", 4, false},     {"SND", "MnuOpt", 5, true},
    {"APO", "MnuOpt", 6, true},        {"USG", "MnuPrompt", 0, true},
    {"USC", "MnuPrompt", 1, true},     {"ASC", "MnuPrompt", 2, false},
};

// Gives a reference into the form's own menus, so the state read is the current one. The name must
// be one that menus.array knows, because the result is used without a check.
MenuItem& item(FrmTombolix& f, const char* menu, int index) {
    return f.menus.array(QString::fromUtf8(menu))->at(static_cast<size_t>(index));
}

// Spells a state as the program writes it. The tests compare stored text exactly, so the capital
// letter matters.
QString boolText(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// Compares the grid menu with its popup twin. Item 2 is a separator and is left out. Agreement
// alone does not say which state is right, so the callers also check one of the menus or the
// grids.
void expectGridMenusAgree(FrmTombolix& f) {
    for (int i : {0, 1, 3, 4})
        EXPECT_EQ(f.menus.MnuGridPops[static_cast<size_t>(i)].checked,
                  f.menus.MnuGrid[static_cast<size_t>(i)].checked)
            << "grid item " << i;
}

using SettingsTest = FormTest;

TEST_F(SettingsTest, FreshUserGetsTheDefaultsAndEveryKeyIsWritten) {
    // Without a sound file the SND item would be switched off during loading, and the loop below
    // would fail for it.
    tp.writeSound(2000);
    FrmTombolix& f = load();
    for (const Option& o : kOptions) {
        EXPECT_EQ(stored(o.key), boolText(o.byDefault)) << o.key;
        EXPECT_EQ(item(f, o.menu, o.index).checked, o.byDefault) << o.key;
    }
    // These are the partners without a key of their own; with the defaults on, they must be off.
    EXPECT_FALSE(f.menus.MnuOptNum[1].checked);
    EXPECT_FALSE(f.menus.MnuHighLite[1].checked);
    EXPECT_FALSE(f.menus.MnuGrid[0].checked);
    expectGridMenusAgree(f);
    EXPECT_EQ(f.CmdTool[11].backColor, f.board.colours.highlight);
    for (const Grid* g : {&f.board.GridNum, &f.board.GridData}) {
        EXPECT_EQ(g->gridLines(), GridLinesFlat);
        EXPECT_FALSE(g->fontBold());
    }
    // The count is checked first because a loop over an empty list would pass without checking
    // anything.
    ASSERT_EQ(f.FrmDivide.size(), 11u);
    for (const Frame& d : f.FrmDivide)
        EXPECT_FALSE(d.visible);
}

// Start-up writes the keys from the menus before it looks for the sound file,
// so without the file the store keeps SND "True" while the item is off.
TEST_F(SettingsTest, WithoutTheSoundFileTheItemIsOffWhileTheStoreKeepsSoundOn) {
    FrmTombolix& f = load();
    EXPECT_FALSE(f.menus.MnuOpt[5].checked);
    EXPECT_FALSE(f.menus.MnuOpt[5].visible);
    EXPECT_EQ(stored("SND"), QStringLiteral("True"));
}

TEST_F(SettingsTest, StoredValuesSetTheMenusAndTheGrids) {
    tp.writeSound(2000);
    // Every option is stored as the opposite of its default, so one that load ignores shows up.
    // HLTDEL, for example, is stored as "False", which turns MnuOptNum 0 off and MnuOptNum 1 on.
    for (const Option& o : kOptions)
        tp.settings.values[QString::fromUtf8(o.key)] = boolText(!o.byDefault);
    FrmTombolix& f = load();

    for (const Option& o : kOptions) {
        EXPECT_EQ(item(f, o.menu, o.index).checked, !o.byDefault) << o.key;
        // Loading writes the keys back, and that must not change what the user had.
        EXPECT_EQ(stored(o.key), boolText(!o.byDefault)) << o.key;
    }
    EXPECT_TRUE(f.menus.MnuOptNum[1].checked) << "Delete mode";
    EXPECT_TRUE(f.menus.MnuHighLite[1].checked) << "Number style";
    EXPECT_TRUE(f.menus.MnuGrid[0].checked) << "3D lines";
    expectGridMenusAgree(f);
    EXPECT_EQ(f.CmdTool[11].backColor, f.board.colours.normalBackground);
    for (const Grid* g : {&f.board.GridNum, &f.board.GridData}) {
        EXPECT_EQ(g->gridLines(), GridLinesInset);
        EXPECT_TRUE(g->fontBold());
    }
    for (const Frame& d : f.FrmDivide)
        EXPECT_TRUE(d.visible);
    EXPECT_TRUE(f.menus.MnuOpt[5].visible);
}

TEST_F(SettingsTest, OddValuesReadAsTheDefaultAndAreRewrittenNormalised) {
    struct Case {
        const char* key;
        const char* value;
        bool checked;
    };
    // The words true and false count in any mix of case: "tRUE" turns DVLN on against its default,
    // and "FALSE" turns HBCFC off against its own. Numbers and other words give the default, so
    // "0" leaves GRD3DFLAT on and "7" leaves BFONT off.
    const std::vector<Case> cases = {
        {"BFONT", "7", false},     {"DVLN", "tRUE", true},    {"ASC", "true", true},
        {"HLTDEL", "True ", true}, {"HBCFC", "FALSE", false}, {"APO", "fAlSe", false},
        {"USG", "yes", true},      {"GRD3DFLAT", "0", true},  {"SND", "-1", true},
        {"USC", "no", true},
    };
    for (const Case& c : cases)
        store(c.key, c.value);
    FrmTombolix& f = form();
    // Only the settings are loaded here, not the whole form. The full load would look for the
    // sound file, find none and switch the SND item off, whatever its value had been read as.
    f.settings.loadSettings();
    for (const Case& c : cases) {
        // The string_view makes this a comparison of characters; two const char pointers would be
        // compared by address. The result is used unchecked, so each key in cases must also be in
        // kOptions.
        const auto o = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& o) {
            return std::string_view(o.key) == c.key;
        });
        EXPECT_EQ(item(f, o->menu, o->index).checked, c.checked) << c.key << " = " << c.value;
        EXPECT_EQ(stored(c.key), boolText(c.checked)) << c.key << " = " << c.value;
    }
    EXPECT_TRUE(f.menus.MnuGrid[1].checked);
    EXPECT_FALSE(f.menus.MnuGrid[0].checked);
}

// An empty value is an error: every option falls back to its default for the
// run and nothing is written, so the store keeps what the user had.
TEST(SettingsEmptyValue, EveryOptionFallsBackToItsDefaultWithoutWriting) {
    // These are the first, the fifth and the last key of kOptions: the fallback must cover all ten
    // options whichever one is empty.
    for (const char* emptyKey : {"HLTDEL", "DVLN", "ASC"}) {
        SCOPED_TRACE(emptyKey);
        TestPlatform tp;
        // The other nine keys hold valid values opposite to their defaults, so an option that kept
        // its stored value would be noticed.
        for (const Option& o : kOptions)
            tp.settings.values[QString::fromUtf8(o.key)] = boolText(!o.byDefault);
        tp.settings.values[QString::fromUtf8(emptyKey)] = QString();
        // A copy of the whole store, empty value included, to prove that loading left it alone.
        const auto before = tp.settings.values;

        FrmTombolix f(tp.platform());
        // The divider lines are switched on beforehand so that their default, off, has to be
        // applied and cannot merely be left over from a new form.
        f.options.setDividerLines(true);
        f.settings.loadSettings();

        EXPECT_EQ(tp.settings.writes, 0);
        EXPECT_EQ(tp.settings.values, before);
        for (const Option& o : kOptions)
            EXPECT_EQ(item(f, o.menu, o.index).checked, o.byDefault) << o.key;
        EXPECT_FALSE(f.menus.MnuOptNum[1].checked);
        EXPECT_FALSE(f.menus.MnuHighLite[1].checked);
        for (MenuArray* grid : {&f.menus.MnuGrid, &f.menus.MnuGridPops}) {
            EXPECT_FALSE((*grid)[0].checked);
            EXPECT_TRUE((*grid)[1].checked);
            EXPECT_FALSE((*grid)[3].checked);
        }
        expectGridMenusAgree(f);
    }
}

TEST_F(SettingsTest, GridLineStyleFromEitherMenuKeepsBothMenusAndGridsInStep) {
    struct Click {
        const char* menu;
        int index;
        bool threeD;
    };
    // The two items work as a choice and not as toggles: the third and fourth clicks both ask for
    // 3D lines, from different menus, and the second of them must leave 3D checked.
    const std::vector<Click> clicks = {
        {"MnuGrid", 0, true}, {"MnuGridPops", 1, false}, {"MnuGridPops", 0, true},
        {"MnuGrid", 0, true}, {"MnuGrid", 1, false},     {"MnuGridPops", 1, false},
    };
    FrmTombolix& f = startUp();
    for (const Click& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.menu << "(" << c.index << ")");
        // The focus is moved away before each click, otherwise the editor could still have it from
        // the click before.
        f.setFocus(FocusTarget::GridNum);
        f.runMenuItem({QString::fromUtf8(c.menu), c.index});
        for (MenuArray* grid : {&f.menus.MnuGrid, &f.menus.MnuGridPops}) {
            EXPECT_EQ((*grid)[0].checked, c.threeD);
            EXPECT_EQ((*grid)[1].checked, !c.threeD);
        }
        EXPECT_EQ(f.board.GridNum.gridLines(), c.threeD ? GridLinesInset : GridLinesFlat);
        EXPECT_EQ(f.board.GridData.gridLines(), c.threeD ? GridLinesInset : GridLinesFlat);
        // The key says whether the lines are flat, so it is the reverse of threeD.
        EXPECT_EQ(stored("GRD3DFLAT"), boolText(!c.threeD));
        EXPECT_EQ(f.focus.target, FocusTarget::TxtPlayerf) << "the name editor gets the focus back";
    }
}

TEST_F(SettingsTest, BoldFontFollowsTheItemOnBothGrids) {
    FrmTombolix& f = startUp();
    // Bold is off by default, so the first click switches it on and the second, from the other
    // menu, switches it off again. Both menus therefore act on one state.
    f.runMenuItem({QStringLiteral("MnuGridPops"), 3});
    EXPECT_TRUE(f.menus.MnuGrid[3].checked);
    expectGridMenusAgree(f);
    EXPECT_TRUE(f.board.GridNum.fontBold());
    EXPECT_TRUE(f.board.GridData.fontBold());
    EXPECT_EQ(stored("BFONT"), QStringLiteral("True"));

    f.runMenuItem({QStringLiteral("MnuGrid"), 3});
    EXPECT_FALSE(f.menus.MnuGridPops[3].checked);
    expectGridMenusAgree(f);
    EXPECT_FALSE(f.board.GridNum.fontBold());
    EXPECT_FALSE(f.board.GridData.fontBold());
    EXPECT_EQ(stored("BFONT"), QStringLiteral("False"));
}

TEST_F(SettingsTest, DividerLinesShowUnderEverySecondLineAfterAShortWait) {
    FrmTombolix& f = startUp();
    for (const char* menu : {"MnuGrid", "MnuGridPops", "MnuGridPops", "MnuGrid"}) {
        SCOPED_TRACE(menu);
        // Taken before the click, as the state the click should lead to. Starting from off, the
        // four clicks give on, off, on, off.
        const bool on = !f.menus.MnuGrid[4].checked;
        // Start-up has already waited once, so the wait is counted from here.
        const size_t waits = tp.eventLoop.waits.size();
        f.runMenuItem({QString::fromUtf8(menu), 4});
        EXPECT_EQ(f.menus.MnuGrid[4].checked, on);
        expectGridMenusAgree(f);
        ASSERT_EQ(f.FrmDivide.size(), 11u);
        for (const Frame& d : f.FrmDivide)
            EXPECT_EQ(d.visible, on);
        // Painting of the player grid must be on again once the dividers have changed.
        EXPECT_TRUE(f.board.GridData.redraw());
        ASSERT_EQ(tp.eventLoop.waits.size(), waits + 1);
        EXPECT_DOUBLE_EQ(tp.eventLoop.waits.back(), 0.1);
        EXPECT_EQ(stored("DVLN"), boolText(on));
    }
}

TEST_F(SettingsTest, SeparatorsAndCloseOfTheGridMenusDoNothing) {
    FrmTombolix& f = startUp();
    // A copy of the menus before the clicks, to compare the check marks with afterwards.
    const Menus menus = f.menus;
    const int writes = tp.settings.writes;
    f.setFocus(FocusTarget::GridNum);
    for (const PopupChoice& c : {PopupChoice{"MnuGrid", 2}, PopupChoice{"MnuGridPops", 2},
                                 PopupChoice{"MnuGridPops", 5}, PopupChoice{"MnuGridPops", 6}}) {
        f.runMenuItem(c);
    }
    EXPECT_EQ(tp.settings.writes, writes);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.menus.MnuGrid[static_cast<size_t>(i)].checked,
                  menus.MnuGrid[static_cast<size_t>(i)].checked);
    }
    EXPECT_EQ(f.focus.target, FocusTarget::GridNum);
}

TEST_F(SettingsTest, UncheckingThePromptForChangesOffersAutomaticSaving) {
    FrmTombolix& f = startUp();
    // The question is asked during the click, so its answer has to be queued first.
    tp.dialogs.answers = {MsgResult::Yes};
    f.runMenuItem({QStringLiteral("MnuPrompt"), 1});
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    const MessageCall& m = tp.dialogs.messages.back();
    EXPECT_EQ(m.text, QStringLiteral("Do you want to automatically save changes to saved games?"));
    EXPECT_EQ(m.title, QStringLiteral("Tombolix"));
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_FALSE(f.menus.MnuPrompt[1].checked);
    EXPECT_TRUE(f.menus.MnuPrompt[2].checked);
    EXPECT_EQ(stored("USC"), QStringLiteral("False"));
    EXPECT_EQ(stored("ASC"), QStringLiteral("True"));

    // Checking the prompt again switches automatic saving off, without a question.
    f.runMenuItem({QStringLiteral("MnuPrompt"), 1});
    EXPECT_EQ(tp.dialogs.messages.size(), 1u);
    EXPECT_TRUE(f.menus.MnuPrompt[1].checked);
    EXPECT_FALSE(f.menus.MnuPrompt[2].checked);
    EXPECT_EQ(stored("USC"), QStringLiteral("True"));
    EXPECT_EQ(stored("ASC"), QStringLiteral("False"));

    // Answering No leaves both items off: changes are then neither asked about nor saved
    // automatically.
    tp.dialogs.answers = {MsgResult::No};
    f.runMenuItem({QStringLiteral("MnuPrompt"), 1});
    EXPECT_EQ(tp.dialogs.messages.size(), 2u);
    EXPECT_FALSE(f.menus.MnuPrompt[1].checked);
    EXPECT_FALSE(f.menus.MnuPrompt[2].checked);
    EXPECT_EQ(stored("ASC"), QStringLiteral("False"));
}

TEST_F(SettingsTest, PromptForUnsavedGamesTogglesWithoutAQuestion) {
    FrmTombolix& f = startUp();
    f.runMenuItem({QStringLiteral("MnuPrompt"), 0});
    EXPECT_FALSE(f.menus.MnuPrompt[0].checked);
    EXPECT_EQ(stored("USG"), QStringLiteral("False"));
    f.runMenuItem({QStringLiteral("MnuPrompt"), 0});
    EXPECT_TRUE(f.menus.MnuPrompt[0].checked);
    EXPECT_EQ(stored("USG"), QStringLiteral("True"));
    EXPECT_TRUE(tp.dialogs.messages.empty());
}

TEST_F(SettingsTest, PromptMenuIsIgnoredWhileTheWindowIsInvisibleAndForCloseItems) {
    FrmTombolix& f = startUp();
    const int writes = tp.settings.writes;
    f.runMenuItem({QStringLiteral("MnuPrompt"), 3});
    f.runMenuItem({QStringLiteral("MnuPrompt"), 4});
    // The items after this line are real options. Run on a visible window, item 0 would be toggled
    // and item 1 would also ask its question.
    f.visible = false;
    f.runMenuItem({QStringLiteral("MnuPrompt"), 0});
    f.runMenuItem({QStringLiteral("MnuPrompt"), 1});
    EXPECT_TRUE(f.menus.MnuPrompt[0].checked);
    EXPECT_TRUE(f.menus.MnuPrompt[1].checked);
    EXPECT_FALSE(f.menus.MnuPrompt[2].checked);
    EXPECT_TRUE(tp.dialogs.messages.empty());
    EXPECT_EQ(tp.settings.writes, writes);
}

TEST_F(SettingsTest, HighlightStyleInHighlightMode) {
    FrmTombolix& f = startUp();
    const ColourRoles& c = f.board.colours;

    f.runMenuItem({QStringLiteral("MnuHighLite"), 1});
    EXPECT_FALSE(f.menus.MnuHighLite[0].checked);
    EXPECT_TRUE(f.menus.MnuHighLite[1].checked);
    // Choosing a style applies Highlight mode once more, which is why the toolbar button keeps the
    // highlight colour although the other style is now checked.
    EXPECT_TRUE(f.menus.MnuOptNum[0].checked) << "Highlight mode is applied again";
    EXPECT_FALSE(f.menus.MnuOptNum[1].checked);
    EXPECT_EQ(f.CmdTool[11].backColor, c.highlight);
    EXPECT_EQ(stored("HBCFC"), QStringLiteral("False"));
    EXPECT_EQ(stored("HLTDEL"), QStringLiteral("True"));

    // The item already checked only saves and colours the toolbar button.
    f.runMenuItem({QStringLiteral("MnuHighLite"), 1});
    EXPECT_TRUE(f.menus.MnuHighLite[1].checked);
    // The second click takes the button to the normal background, the same colour that loading
    // with HBCFC "False" gives it.
    EXPECT_EQ(f.CmdTool[11].backColor, c.normalBackground);

    f.runMenuItem({QStringLiteral("MnuHighLite"), 0});
    EXPECT_TRUE(f.menus.MnuHighLite[0].checked);
    EXPECT_FALSE(f.menus.MnuHighLite[1].checked);
    EXPECT_EQ(f.CmdTool[11].backColor, c.highlight);
    EXPECT_EQ(stored("HBCFC"), QStringLiteral("True"));

    f.runMenuItem({QStringLiteral("MnuHighLite"), 0});
    EXPECT_EQ(f.CmdTool[11].backColor, c.highlight);
}

TEST_F(SettingsTest, HighlightStyleDoesNothingInDeleteMode) {
    FrmTombolix& f = startUp();
    f.runMenuItem({QStringLiteral("MnuOptNum"), 1});
    ASSERT_TRUE(f.menus.MnuOptNum[1].checked);
    // Counted after the change to Delete mode, so that a write made by that change is not blamed
    // on the style items.
    const int writes = tp.settings.writes;
    const Colour button = f.CmdTool[11].backColor;
    for (int i : {0, 1, 2, 3})
        f.runMenuItem({QStringLiteral("MnuHighLite"), i});
    EXPECT_TRUE(f.menus.MnuHighLite[0].checked);
    EXPECT_FALSE(f.menus.MnuHighLite[1].checked);
    EXPECT_FALSE(f.menus.MnuOptNum[0].checked);
    EXPECT_TRUE(f.menus.MnuOptNum[1].checked);
    EXPECT_EQ(f.CmdTool[11].backColor, button);
    EXPECT_EQ(tp.settings.writes, writes);
}

TEST_F(SettingsTest, SwitchingTheSoundOnPlaysIt) {
    tp.writeSound(4000);
    FrmTombolix& f = startUp();
    ASSERT_TRUE(f.menus.MnuOpt[5].visible);
    ASSERT_TRUE(f.menus.MnuOpt[5].checked);
    // Start-up itself plays the sound on its last tick, so the list is emptied before the clicks
    // are judged.
    tp.sound.played.clear();

    f.runMenuItem({QStringLiteral("MnuOpt"), 5});
    EXPECT_FALSE(f.menus.MnuOpt[5].checked);
    EXPECT_TRUE(tp.sound.played.isEmpty());
    EXPECT_EQ(stored("SND"), QStringLiteral("False"));

    f.setFocus(FocusTarget::GridNum);
    f.runMenuItem({QStringLiteral("MnuOpt"), 5});
    EXPECT_TRUE(f.menus.MnuOpt[5].checked);
    // Comparing the whole list also shows that the file was played just once.
    EXPECT_EQ(tp.sound.played, QStringList{tp.programFolder() + QStringLiteral("/Tombolix.wav")});
    EXPECT_EQ(stored("SND"), QStringLiteral("True"));
    EXPECT_EQ(f.focus.target, FocusTarget::TxtPlayerf);
}

TEST_F(SettingsTest, AutoPositionTogglesAndOtherOptionItemsDoNothing) {
    FrmTombolix& f = startUp();
    f.runMenuItem({QStringLiteral("MnuOpt"), 6});
    EXPECT_FALSE(f.menus.MnuOpt[6].checked);
    EXPECT_EQ(stored("APO"), QStringLiteral("False"));
    f.runMenuItem({QStringLiteral("MnuOpt"), 6});
    EXPECT_TRUE(f.menus.MnuOpt[6].checked);
    EXPECT_EQ(stored("APO"), QStringLiteral("True"));

    const int writes = tp.settings.writes;
    f.setFocus(FocusTarget::GridNum);
    // Items 5 and 6 are missing from this list because they are the sound and auto position
    // options, which do something.
    for (int i : {0, 1, 2, 3, 4, 7})
        f.runMenuItem({QStringLiteral("MnuOpt"), i});
    EXPECT_EQ(f.focus.target, FocusTarget::GridNum) << "submenus and separators leave the focus";
    f.runMenuItem({QStringLiteral("MnuOpt"), 8});
    EXPECT_EQ(f.focus.target, FocusTarget::TxtPlayerf) << "Close gives the editor the focus";
    EXPECT_EQ(tp.settings.writes, writes);
    EXPECT_TRUE(tp.sound.played.isEmpty());
}

TEST_F(SettingsTest, AStoreThatTakesNothingNeverStopsTheProgram) {
    // The store double now refuses writes. It has to be set before start-up, which writes the keys
    // while loading.
    tp.settings.writable = false;
    tp.writeSound(100);
    // A pointer, because the form is obtained inside the assertion and a reference could not be
    // bound there and used afterwards.
    FrmTombolix* f = nullptr;
    ASSERT_NO_THROW(f = &startUp());
    EXPECT_FALSE(f->ended);
    EXPECT_TRUE(f->enabled);
    EXPECT_NO_THROW({
        f->runMenuItem({QStringLiteral("MnuGrid"), 0});
        f->runMenuItem({QStringLiteral("MnuGrid"), 4});
        f->runMenuItem({QStringLiteral("MnuOpt"), 5});
        f->runMenuItem({QStringLiteral("MnuOptNum"), 1});
        f->runMenuItem({QStringLiteral("MnuPrompt"), 1});
    });
    EXPECT_TRUE(f->menus.MnuGrid[0].checked) << "the option still changes for this run";
    EXPECT_TRUE(tp.settings.values.empty());
    bool closed = false;
    // Closing must work as well: true means that the window may go.
    EXPECT_NO_THROW(closed = f->onQueryUnload());
    EXPECT_TRUE(closed);
    EXPECT_TRUE(f->ended);
}

} // namespace
} // namespace tbx::test
