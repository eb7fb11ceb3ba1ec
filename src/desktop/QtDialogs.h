#pragma once

#include "platform/Dialogs.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QMenu;

namespace tbx::desktop {

// Message boxes, pop-up menus and file dialogs on Qt Widgets.
class QtDialogs final : public Dialogs {
public:
    MsgResult messageBox(const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) override;
    std::optional<PopupChoice> popupMenu(const PopupMenu& menu, int xTwips, int yTwips) override;
    std::optional<QString> openFileDialog(const FileDialogRequest& request) override;
    std::optional<QString> saveFileDialog(const FileDialogRequest& request) override;

    // The window dialogs belong to; pop-up menu positions are in its client area.
    QPointer<QWidget> owner;
    // Runs before a modal dialog opens and after it closes, so the window shows the model.
    std::function<void()> render;

private:
    void fillMenu(QMenu* qmenu, const std::vector<PopupItem>& items);
};

} // namespace tbx::desktop
