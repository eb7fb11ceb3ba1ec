/*
 * Loads the user's options from the settings store, saves them back and carries out the clicks on
 * the option menus. Values pass through the kOptionKeys table into Options, whose setters call
 * onChanged and so bring mirrorMenus into play. Click handlers therefore change an option, apply
 * its visible effect and save, without touching the check marks. Grids, divider lines and the
 * highlight button are not covered by onChanged and have to be updated explicitly.
 */
#include "Settings.h"

#include "FrmTombolix.h"
#include "Options.h"
#include "platform/AppError.h"
#include "platform/EventLoop.h"
#include "platform/SettingsStore.h"
#include "platform/Sound.h"

namespace tbx {

namespace {
// The spelling written to the store. Reading ignores case, so "true" is accepted as well.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

QString boolText(bool on) {
    return on ? kTrue : kFalse;
}
} // namespace

// The base class takes the store from the form, so the form's platform must already be built at
// this point.
Settings::Settings(FrmTombolix& form) : WritableSettings(form.platform.settings), f(form) {}

// A missing key yields its fallback text instead of an empty string from the store.
QString StoredSettings::read(const QString& key) const {
    return m_store.value(key, settingFallback(key));
}

void WritableSettings::write(const QString& key, const QString& value) {
    m_writable.setValue(key, value);
}

// A missing key reads as its fallback and unknown text does too: "TRUE" gives true, while "yes"
// gives k.fallback. An empty value throws and leaves the options read so far in place, so the
// caller has to reset them.
void Settings::readOptions(Options& o, const SettingsStore& store) {
    for (const OptionKey& k : kOptionKeys) {
        const QString key = QLatin1String(k.key);
        const QString value = store.value(key, settingFallback(key));
        if (value.isEmpty())
            throw AppError(13, QStringLiteral("Type mismatch"));
        if (value.compare(kTrue, Qt::CaseInsensitive) == 0)
            (o.*k.set)(true);
        else if (value.compare(kFalse, Qt::CaseInsensitive) == 0)
            (o.*k.set)(false);
        else
            (o.*k.set)(k.fallback);
    }
}

void Settings::loadSettings() {
    Options& o = f.options;
    try {
        readOptions(o, f.platform.settings);
        f.CmdTool[ToolHighlight].backColor =
            o.highlightSelected() ? f.board.colours.highlight : f.board.colours.normalBackground;
        // Writing everything back stores the fallback for keys that were missing or unreadable. It
        // is inside the try, so an AppError raised while writing also ends in the fallbacks.
        saveSettings();
    } catch (const AppError&) {
        // An unreadable store leaves it as it is: the run goes on with the fallbacks.
        o.restoreFallbacks();
    }
}

// Writes the whole table, not just the option that changed.
void Settings::saveSettings() {
    for (const OptionKey& k : kOptionKeys)
        write(QLatin1String(k.key), boolText((f.options.*k.get)()));
}

// Copies one way, from options to menus. It runs from onChanged, so calling an option setter in
// here would recurse without end. Pairs such as 3D and flat come from one flag, which keeps
// exactly one of them checked.
void Settings::mirrorMenus() {
    const Options& o = f.options;
    Menus& m = f.menus;
    m.MnuOptNum[OptNumHighlight].checked = o.highlightSelected();
    m.MnuOptNum[OptNumDelete].checked = !o.highlightSelected();
    m.MnuHighLite[HighLiteBackground].checked = o.highlightBackground();
    m.MnuHighLite[HighLiteNumber].checked = !o.highlightBackground();
    for (MenuArray* grid : {&m.MnuGrid, &m.MnuGridPops}) {
        (*grid)[Grid3D].checked = !o.flatGridLines();
        (*grid)[GridFlat].checked = o.flatGridLines();
        (*grid)[GridBoldFont].checked = o.boldFont();
        (*grid)[GridDividerLines].checked = o.dividerLines();
    }
    m.MnuOpt[OptSound].checked = o.sound();
    m.MnuOpt[OptAutoPosition].checked = o.autoPosition();
    m.MnuPrompt[PromptUnsavedGames].checked = o.promptUnsavedGames();
    m.MnuPrompt[PromptUnsavedChanges].checked = o.promptUnsavedChanges();
    m.MnuPrompt[PromptAutoSave].checked = o.autoSaveChanges();
}

// Without a sound file the option is switched off and its menu item hidden. Nothing is written
// here, but the next saveSettings stores the option as off.
void Settings::offerSoundOption() {
    const bool playable = soundFilePresent(f.platform);
    if (!playable)
        f.options.setSound(false);
    f.menus.MnuOpt[OptSound].visible = playable;
}

void Settings::applyGridOptions() {
    const Options& o = f.options;
    for (Grid* g : {&f.board.GridNum, &f.board.GridData}) {
        g->setGridLines(o.flatGridLines() ? GridLinesFlat : GridLinesInset);
        g->setFontBold(o.boldFont());
    }
}

// Reaches the dividers that exist now; frames added to FrmDivide later need another call.
void Settings::applyDividerLines() {
    for (Frame& d : f.FrmDivide)
        d.visible = f.options.dividerLines();
}

void Settings::mnuOptClick(int index) {
    Options& o = f.options;
    switch (index) {
    case OptSound:
        o.setSound(!o.sound());
        // Played just when the option goes on, so the user hears what was chosen.
        if (o.sound())
            f.platform.sound.play(soundPath(f.platform));
        saveSettings();
        break;
    case OptAutoPosition:
        o.setAutoPosition(!o.autoPosition());
        saveSettings();
        break;
    case OptClose:
        break;
    // An unknown index leaves at once, without saving or moving the focus.
    default:
        return;
    }
    f.done(FocusAfter::VisibleEditor);
}

void Settings::mnuGridClick(int index) {
    Options& o = f.options;
    Board& b = f.board;
    switch (index) {
    case Grid3D:
    // These two items set the style rather than toggle it, so clicking the checked one keeps it.
    case GridFlat: {
        const bool flat = index == GridFlat;
        o.setFlatGridLines(flat);
        for (Grid* g : {&b.GridNum, &b.GridData}) {
            // A grid is changed only if it has the opposite one of the two styles; any other line
            // style is left alone.
            if (!flat && g->gridLines() == GridLinesFlat)
                g->setGridLines(GridLinesInset);
            else if (flat && g->gridLines() == GridLinesInset)
                g->setGridLines(GridLinesFlat);
        }
        break;
    }
    case GridBoldFont:
        o.setBoldFont(!o.boldFont());
        b.GridNum.setFontBold(o.boldFont());
        b.GridData.setFontBold(o.boldFont());
        break;
    case GridDividerLines:
        o.setDividerLines(!o.dividerLines());
        // Redrawing is held back so the grid does not repaint for each divider; it must be
        // switched on again afterwards.
        b.GridData.setRedraw(false);
        applyDividerLines();
        b.GridData.setRedraw(true);
        f.platform.eventLoop.waitSeconds(0.1);
        break;
    default:
        return;
    }
    saveSettings();
    f.done(FocusAfter::VisibleEditor);
}

void Settings::mnuGridPopsClick(int index) {
    // Relies on the four grid items having consecutive numbers. Other items of the pop-up do
    // nothing here.
    if (index >= Grid3D && index <= GridDividerLines)
        mnuGridClick(index);
}

void Settings::mnuPromptClick(int index) {
    if (!f.visible)
        return;
    Options& o = f.options;
    switch (index) {
    case PromptUnsavedGames:
        o.setPromptUnsavedGames(!o.promptUnsavedGames());
        break;
    case PromptUnsavedChanges:
        o.setPromptUnsavedChanges(!o.promptUnsavedChanges());
        break;
    case PromptAutoSave:
        o.setAutoSaveChanges(!o.autoSaveChanges());
        break;
    default:
        return;
    }
    // Prompting and automatic saving exclude each other, and the prompt wins: switching on
    // automatic saving while the prompt is on is undone here.
    if (o.promptUnsavedChanges())
        o.setAutoSaveChanges(false);
    // Switching the prompt off leaves open what happens to changes, so the user is asked.
    // Answering No leaves both options off.
    if (index == PromptUnsavedChanges && !o.promptUnsavedChanges()) {
        const MsgResult answer =
            f.message(QStringLiteral("Do you want to automatically save changes to saved games?"),
                      MsgIcon::Information, MsgButtons::YesNo);
        o.setAutoSaveChanges(answer == MsgResult::Yes);
    }
    saveSettings();
}

void Settings::mnuHighLiteClick(int index) {
    Options& o = f.options;
    if ((index != HighLiteBackground && index != HighLiteNumber) ||
        o.markingMode() != MarkingMode::Highlight)
        return;
    const bool background = index == HighLiteBackground;
    // The choice is already in force, so saving and recolouring the button are enough and the
    // grids need no repaint.
    if (o.highlightBackground() == background) {
        saveSettings();
        f.CmdTool[ToolHighlight].backColor =
            background ? f.board.colours.highlight : f.board.colours.normalBackground;
        f.done(FocusAfter::VisibleEditor);
        return;
    }
    o.setHighlightBackground(background);
    // The mode is already Highlight and just its style has changed, so the repaint is requested
    // explicitly. The option must be set first for the new style to be used.
    f.numberGrid.setMarkingMode(MarkingMode::Highlight, NumberGrid::Repaint::Always);
}

} // namespace tbx
