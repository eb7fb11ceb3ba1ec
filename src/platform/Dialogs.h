#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tbx {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

// One item of a pop-up menu as it is shown: only visible items are listed.
// `menu` and `index` name the control-array item that runs when it is chosen.
struct PopupItem {
    QString menu;
    int index = 0;
    QString caption;
    bool checked = false;
    bool enabled = true;
    bool isDefault = false;
    std::vector<PopupItem> children;

    bool isSeparator() const { return caption == QLatin1String("-"); }
};

struct PopupMenu {
    QString name;
    std::vector<PopupItem> items;
};

struct PopupChoice {
    QString menu;
    int index = 0;
    bool operator==(const PopupChoice&) const = default;
};

struct FileDialogRequest {
    QString title;
    QString folder;
    QString fileName;
    QStringList filters;   // "Tombolix Game Files (*.tbx)"
    QString defaultSuffix; // added to a name typed without an extension
    bool confirmOverwrite = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult messageBox(const QString& text, const QString& title, MsgIcon icon,
                                 MsgButtons buttons) = 0;
    // Shows `menu` at (x, y), in twips of the main window's client area; returns
    // the item chosen, or nothing when the menu was dismissed.
    virtual std::optional<PopupChoice> popupMenu(const PopupMenu& menu, int xTwips, int yTwips) = 0;
    virtual std::optional<QString> openFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileDialog(const FileDialogRequest& request) = 0;
};

} // namespace tbx
