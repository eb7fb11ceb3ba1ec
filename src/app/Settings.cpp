#include "Settings.h"

#include "FrmTombolix.h"
#include "SettingsKeys.h"
#include "platform/AppError.h"
#include "platform/EventLoop.h"
#include "platform/SettingsStore.h"
#include "platform/Sound.h"

namespace tbx {

namespace {
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

QString boolText(bool on) {
    return on ? kTrue : kFalse;
}

bool defaultOf(const OptionKey& k) {
    return settingFallback(QLatin1String(k.key)).compare(kTrue, Qt::CaseInsensitive) == 0;
}
} // namespace

QString Settings::read(const QString& key) const {
    return f.platform.settings.value(key, settingFallback(key));
}

void Settings::write(const QString& key, const QString& value) {
    f.platform.settings.setValue(key, value);
}

void Settings::loadSettings() {
    Menus& m = f.menus;
    try {
        for (const OptionKey& k : kOptionKeys) {
            const QString value = read(QLatin1String(k.key));
            if (value.isEmpty())
                throw AppError(13, QStringLiteral("Type mismatch"));
            MenuItem& item = (m.*(k.menu))[static_cast<size_t>(k.index)];
            if (value.compare(kTrue, Qt::CaseInsensitive) == 0)
                item.checked = true;
            else if (value.compare(kFalse, Qt::CaseInsensitive) == 0)
                item.checked = false;
            else
                item.checked = defaultOf(k);
        }
        m.MnuOptNum[1].checked = !m.MnuOptNum[0].checked;
        m.MnuHighLite[1].checked = !m.MnuHighLite[0].checked;
        f.CmdTool[11].backColor =
            m.MnuOptNum[0].checked ? f.board.colours.highlight : f.board.colours.normalBackground;
        m.MnuGrid[0].checked = !m.MnuGrid[1].checked;
        for (int i : {0, 1, 3, 4})
            m.MnuGridPops[static_cast<size_t>(i)].checked =
                m.MnuGrid[static_cast<size_t>(i)].checked;
        saveSettings();
    } catch (const AppError&) {
        restoreDefaults();
    }
}

void Settings::restoreDefaults() {
    Menus& m = f.menus;
    m.MnuOptNum[0].checked = true;
    m.MnuOptNum[1].checked = false;
    m.MnuHighLite[0].checked = true;
    m.MnuHighLite[1].checked = false;
    for (MenuArray* grid : {&m.MnuGrid, &m.MnuGridPops}) {
        (*grid)[0].checked = false;
        (*grid)[1].checked = true;
        (*grid)[3].checked = false;
    }
    // The pop-up copy's divider item keeps its state.
    m.MnuGrid[4].checked = false;
    m.MnuOpt[5].checked = true;
    m.MnuOpt[6].checked = true;
    m.MnuPrompt[0].checked = true;
    m.MnuPrompt[1].checked = true;
    m.MnuPrompt[2].checked = false;
}

void Settings::saveSettings() {
    for (const OptionKey& k : kOptionKeys)
        write(QLatin1String(k.key),
              boolText((f.menus.*(k.menu))[static_cast<size_t>(k.index)].checked));
}

void Settings::applyGridOptions() {
    const Menus& m = f.menus;
    int lines = 0;
    if (m.MnuGrid[1].checked)
        lines = GridLinesFlat;
    else if (m.MnuGrid[0].checked)
        lines = GridLinesInset;
    for (Grid* g : {&f.board.GridNum, &f.board.GridData}) {
        if (lines != 0)
            g->setGridLines(lines);
        g->setFontBold(m.MnuGrid[3].checked);
    }
}

void Settings::applyDividerLines() {
    for (Frame& d : f.FrmDivide)
        d.visible = f.menus.MnuGrid[4].checked;
}

void Settings::mnuOptClick(int index) {
    MenuItem& item = f.menus.MnuOpt[static_cast<size_t>(std::clamp(index, 0, 8))];
    switch (index) {
    case 5:
        item.checked = !item.checked;
        if (item.checked)
            f.platform.sound.play(f.soundPath());
        saveSettings();
        break;
    case 6:
        item.checked = !item.checked;
        saveSettings();
        break;
    case 8:
        break;
    default:
        return;
    }
    f.editors.focusVisibleEditor();
}

void Settings::mnuGridClick(int index) {
    Menus& m = f.menus;
    Board& b = f.board;
    switch (index) {
    case 0:
    case 1:
        for (MenuArray* grid : {&m.MnuGrid, &m.MnuGridPops}) {
            (*grid)[0].checked = index == 0;
            (*grid)[1].checked = index == 1;
        }
        for (Grid* g : {&b.GridNum, &b.GridData}) {
            if (index == 0 && g->gridLines() == GridLinesFlat)
                g->setGridLines(GridLinesInset);
            else if (index == 1 && g->gridLines() == GridLinesInset)
                g->setGridLines(GridLinesFlat);
        }
        break;
    case 3:
        m.MnuGrid[3].checked = !m.MnuGrid[3].checked;
        b.GridNum.setFontBold(m.MnuGrid[3].checked);
        b.GridData.setFontBold(m.MnuGrid[3].checked);
        m.MnuGridPops[3].checked = m.MnuGrid[3].checked;
        break;
    case 4:
        m.MnuGrid[4].checked = !m.MnuGrid[4].checked;
        b.GridData.setRedraw(false);
        applyDividerLines();
        b.GridData.setRedraw(true);
        m.MnuGridPops[4].checked = m.MnuGrid[4].checked;
        f.platform.eventLoop.waitSeconds(0.1);
        break;
    default:
        return;
    }
    saveSettings();
    f.editors.focusVisibleEditor();
}

void Settings::mnuGridPopsClick(int index) {
    if (index >= 0 && index <= 4)
        mnuGridClick(index);
}

void Settings::mnuPromptClick(int index) {
    if (!f.visible || index < 0 || index > 2)
        return;
    Menus& m = f.menus;
    MenuItem& item = m.MnuPrompt[static_cast<size_t>(index)];
    item.checked = !item.checked;
    if (m.MnuPrompt[1].checked)
        m.MnuPrompt[2].checked = false;
    if (index == 1 && !item.checked) {
        const MsgResult answer =
            f.message(QStringLiteral("Do you want to automatically save changes to saved games?"),
                      MsgIcon::Information, MsgButtons::YesNo);
        m.MnuPrompt[2].checked = answer == MsgResult::Yes;
    }
    saveSettings();
}

void Settings::mnuHighLiteClick(int index) {
    Menus& m = f.menus;
    if ((index != 0 && index != 1) || !m.MnuOptNum[0].checked)
        return;
    if (m.MnuHighLite[static_cast<size_t>(index)].checked) {
        saveSettings();
        f.CmdTool[11].backColor =
            index == 0 ? f.board.colours.highlight : f.board.colours.normalBackground;
        f.editors.focusVisibleEditor();
        return;
    }
    m.MnuOptNum[0].checked = false;
    m.MnuHighLite[0].checked = false;
    m.MnuHighLite[1].checked = false;
    m.MnuHighLite[static_cast<size_t>(index)].checked = true;
    f.marking.setMarkingMode(0);
}

} // namespace tbx
