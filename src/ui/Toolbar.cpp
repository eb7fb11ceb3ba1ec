#include "Toolbar.h"

#include "app/FrmTombolix.h"
#include "platform/Shell.h"

namespace tbx {

void Toolbar::popupBelow(int index, const char* menuName, const char* defaultMenu,
                         int defaultIndex) {
    const Button& b = f.CmdTool[static_cast<size_t>(index)];
    const int x = f.FrmTool.rect.left + b.rect.left;
    const int y = f.FrmTool.rect.top + b.rect.height;
    f.popupMenu(QString::fromUtf8(menuName), x, y,
                PopupChoice{QString::fromUtf8(defaultMenu), defaultIndex});
}

void Toolbar::click(int index) {
    if (index < 0 || index > 25)
        return;
    f.autoPicture = AutoPicture::Normal;
    if (!f.editors.commitOrStay())
        return;
    if (index != 2 && index != 3 && !(index == 25 && !f.FrmDate.visible))
        f.editors.focusVisibleEditor();

    switch (index) {
    case 10:
        f.marking.prepareOptionsMenu();
        popupBelow(10, "MnuOptions", "MnuOpt", 8);
        break;
    case 11:
        f.marking.toggleMarkingMode();
        break;
    case 14:
        popupBelow(14, "MnuGridPop", "MnuGridPops", 6);
        break;
    case 22:
        openHelp();
        break;
    case 15:
        f.marking.prepareToolsMenu();
        popupBelow(15, "MnuTool", "MnuTools", 9);
        break;
    default:
        break;
    }
}

void Toolbar::openHelp() {
    f.platform.shell.openDocument(f.platform.programFolder + QStringLiteral("/help/index.html"));
}

void Toolbar::mouseDown(int index, int button, int shift) {
    Q_UNUSED(shift);
    if (button == 1)
        return;
    if (index == 3) {
        f.Timer1.enabled = false;
        popupBelow(3, "MnuSave", "MnuPrompt", 4);
    }
}

} // namespace tbx
