/*
 * Turns the program's requests for message boxes, pop-up menus and file dialogs into modal Qt ones
 * and translates the answers back. Each call blocks in a nested event loop until the user is done,
 * after running `render`, if set, so that the windows behind are up to date. Cancelling a menu or
 * file dialog gives an empty optional, while a message box gives a button. Opening and saving
 * share runFileDialog(), which differs by mode and adds the renaming by file type for saving.
 */
#include "QtDialogs.h"

#include "Twips.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace tbx::desktop {

namespace {

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Menu captions mark their access key with '&', as Qt does; a blank caption shows nothing.
struct ChoiceData {
    QString menu;
    int index;
};

} // namespace

MsgResult QtDialogs::messageBox(const QString& text, const QString& title, MsgIcon icon,
                                MsgButtons buttons) {
    if (render)
        render();
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, owner);
    QMessageBox::StandardButtons set;
    // The escape button is the answer given by Esc or by closing the box: a Yes/No question closed
    // that way returns No, and a lone Ok returns Ok.
    QMessageBox::StandardButton escape = QMessageBox::NoButton;
    switch (buttons) {
    case MsgButtons::Ok:
        set = QMessageBox::Ok;
        escape = QMessageBox::Ok;
        break;
    case MsgButtons::OkCancel:
        set = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MsgButtons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case MsgButtons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case MsgButtons::RetryCancel:
        set = QMessageBox::Retry | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    }
    box.setStandardButtons(set);
    box.setEscapeButton(escape);
    const int pressed = box.exec();
    // The model may have changed while the box was open, and the caller goes on from here, so the
    // windows are drawn again first.
    if (render)
        render();
    switch (pressed) {
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    case QMessageBox::Ok:
        return MsgResult::Ok;
    // Cancel lands here, as does a result that matches none of the buttons above.
    default:
        return MsgResult::Cancel;
    }
}

// Recurses for submenus, so nesting may go to any depth. Only leaf items carry the data that
// popupMenu() reads back.
void QtDialogs::fillMenu(QMenu* qmenu, const std::vector<PopupItem>& items) {
    for (const PopupItem& item : items) {
        if (item.isSeparator()) {
            qmenu->addSeparator();
            continue;
        }
        if (!item.children.empty()) {
            QMenu* sub = qmenu->addMenu(item.caption);
            sub->setEnabled(item.enabled);
            fillMenu(sub, item.children);
            continue;
        }
        QAction* action = qmenu->addAction(item.caption);
        action->setEnabled(item.enabled);
        // An unchecked item is not made checkable, so it shows no empty check mark.
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The choice travels as two strings, the menu name and the index in decimal: index 3 is
        // stored as "3" and turned back by toInt() in popupMenu().
        action->setData(QVariant::fromValue(QStringList{item.menu, QString::number(item.index)}));
        if (item.isDefault) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            qmenu->setDefaultAction(action);
        }
    }
}

std::optional<PopupChoice> QtDialogs::popupMenu(const PopupMenu& menu, int xTwips, int yTwips) {
    if (render)
        render();
    QMenu qmenu(owner);
    fillMenu(&qmenu, menu.items);
    const QPoint local(px(xTwips), px(yTwips));
    // Without an owner, or after it has been destroyed and the QPointer cleared, the position is
    // taken as a screen position.
    const QPoint global = owner ? owner->mapToGlobal(local) : local;
    QAction* chosen = qmenu.exec(global);
    if (render)
        render();
    // Null means that the menu was closed without a choice.
    if (!chosen)
        return std::nullopt;
    const QStringList data = chosen->data().toStringList();
    if (data.size() != 2)
        return std::nullopt;
    return PopupChoice{data[0], data[1].toInt()};
}

namespace {

// The one extension a filter names: "csv" of "CSV Files (*.csv)", none of "All Files (*)".
QString filterSuffix(const QString& filter) {
    // The class excludes dots, spaces and stars, and the pattern must end the filter, so "Text
    // (*.txt *.log)" and "Archive (*.tar.gz)" both yield no extension.
    static const QRegularExpression one(QStringLiteral("\\(\\*\\.([^*.() ]+)\\)$"));
    const QRegularExpressionMatch match = one.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// `path` with the extension of `filter` when it ends in the extension of another of
// the dialog's filters: the type chosen renames the file.
QString followFilter(const QString& path, const QString& filter, const QStringList& filters) {
    // With filters for csv and txt, choosing txt turns "list.csv" into "list." plus "txt".
    // "list.v2" is kept, since v2 belongs to no filter and may be part of the name, and so is
    // "list", which has no extension to replace.
    const QString suffix = filterSuffix(filter);
    const QString current = QFileInfo(path).suffix();
    // The comparison ignores case, so "LIST.CSV" stays as typed under the csv filter.
    if (suffix.isEmpty() || current.compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    for (const QString& other : filters) {
        if (!filterSuffix(other).isEmpty() &&
            current.compare(filterSuffix(other), Qt::CaseInsensitive) == 0)
            return path.chopped(current.size()) + suffix;
    }
    return path;
}

std::optional<QString> runFileDialog(QWidget* owner, const FileDialogRequest& request,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(owner, request.title, request.folder,
                       request.filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists; saving also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (mode == QFileDialog::AcceptSave) {
        // Where the filters name types to save as, choosing one renames the name typed
        // so far and is what a name typed without an extension gets.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, &request](const QString& filter) {
                             // A filter that names no single extension leaves both the name and
                             // the default suffix as they were.
                             if (filterSuffix(filter).isEmpty())
                                 return;
                             dialog.setDefaultSuffix(filterSuffix(filter));
                             const QStringList typed = dialog.selectedFiles();
                             // With no file chosen, selectedFiles() can return the current folder,
                             // which must not be renamed.
                             if (typed.size() != 1 || QFileInfo(typed.first()).isDir())
                                 return;
                             const QString renamed =
                                 followFilter(typed.first(), filter, request.filters);
                             // Only the bare name is selected, so the dialog stays in its folder.
                             // The references held by this handler stay valid because exec() ends
                             // before the function returns.
                             if (renamed != typed.first())
                                 dialog.selectFile(QFileInfo(renamed).fileName());
                         });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

std::optional<QString> QtDialogs::openFileDialog(const FileDialogRequest& request) {
    if (render)
        render();
    return runFileDialog(owner, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFileDialog(const FileDialogRequest& request) {
    if (render)
        render();
    return runFileDialog(owner, request, QFileDialog::AcceptSave);
}

} // namespace tbx::desktop
