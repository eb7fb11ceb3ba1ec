/*
 * Answers the program's dialogs in place of a user, without showing anything. Message boxes and
 * popup menus draw their answers from the play's stream of choices, file dialogs return the preset
 * fileAnswer, and each call adds one line to the log with what was asked and answered. The stream
 * is shared with the rest of the play, so one draw more or less here shifts the choices that
 * follow.
 */
#include "PlayDoubles.h"

#include <vector>

namespace tbx::test {

namespace {

// Menus of files and of other programs: the play opens and saves its files through
// the toolbar with names it chooses, and never leaves the window.
bool offeredAtRandom(const PopupItem& item) {
    static const QStringList excluded = {QStringLiteral("MnuFiles"), QStringLiteral("MnuShell"),
                                         QStringLiteral("MnuReCall"), QStringLiteral("MnuPrompt")};
    // An item with a blank caption is not picked at random, though a wanted item may still be one.
    return !excluded.contains(item.menu) && !item.caption.trimmed().isEmpty();
}

// A disabled item hides its whole submenu. The pointers refer into items, so that vector must stay
// alive and unchanged while they are used.
void collectLeaves(const std::vector<PopupItem>& items, std::vector<const PopupItem*>& out) {
    for (const PopupItem& item : items) {
        if (item.isSeparator() || !item.enabled)
            continue;
        if (item.children.empty())
            out.push_back(&item);
        else
            collectLeaves(item.children, out);
    }
}

// Marks follow the caption in a fixed order, and submenus nest in braces: a disabled More with a
// checked B reads More[off]{A|B[x]}.
QString describeItems(const std::vector<PopupItem>& items) {
    QStringList parts;
    for (const PopupItem& item : items) {
        QString text = item.caption;
        if (item.checked)
            text += QStringLiteral("[x]");
        if (!item.enabled)
            text += QStringLiteral("[off]");
        if (item.isDefault)
            text += QStringLiteral("[default]");
        if (!item.children.empty())
            text += QStringLiteral("{") + describeItems(item.children) + QStringLiteral("}");
        parts << text;
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

MsgResult PlayDialogs::messageBox(const QString& text, const QString& title, MsgIcon icon,
                                  MsgButtons buttons) {
    std::vector<MsgResult> offered;
    switch (buttons) {
    case MsgButtons::YesNo:
        offered = {MsgResult::Yes, MsgResult::No};
        break;
    case MsgButtons::YesNoCancel:
        offered = {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
        break;
    case MsgButtons::RetryCancel:
        offered = {MsgResult::Retry, MsgResult::Cancel};
        break;
    default:
        offered = {MsgResult::Ok};
        break;
    }
    // With three buttons below() gives 0 to 2, and 2 is Cancel. A lone Ok gives 0 without taking a
    // number from the stream.
    const MsgResult answer = offered[static_cast<size_t>(m_choices.below(int(offered.size())))];
    m_log << QStringLiteral("  message '%1' '%2' icon %3 buttons %4 -> %5")
                 .arg(m_relative(text), title)
                 .arg(static_cast<int>(icon))
                 .arg(static_cast<int>(buttons))
                 .arg(static_cast<int>(answer));
    return answer;
}

std::optional<PopupChoice> PlayDialogs::popupMenu(const PopupMenu& shown, int x, int y) {
    // Items of menus added after the digests were recorded are neither logged nor
    // chosen, so the recorded plays replay as they were; their own tests cover them.
    PopupMenu menu = shown;
    // Must come before collectLeaves, whose pointers lead into this vector. Only top-level items
    // are tested.
    std::erase_if(menu.items, [](const PopupItem& item) {
        return item.menu == QLatin1String("MnuDraws") ||
               item.menu == QLatin1String("MnuPlayersCsv");
    });
    std::vector<const PopupItem*> leaves;
    collectLeaves(menu.items, leaves);
    std::optional<PopupChoice> choice;
    // A wanted item serves one menu: it is cleared whether found or not, and the random stream is
    // left untouched.
    if (wanted) {
        for (const PopupItem* item : leaves) {
            if (item->menu == wanted->menu && item->index == wanted->index)
                choice = wanted;
        }
        wanted.reset();
    } else if (!m_choices.chance(15)) {
        // Reached in about 85 of 100 cases; the others dismiss the menu. When no item is allowed,
        // it is dismissed as well.
        std::vector<const PopupItem*> allowed;
        for (const PopupItem* item : leaves) {
            if (offeredAtRandom(*item) && !avoidedMenus.contains(item->menu))
                allowed.push_back(item);
        }
        if (!allowed.empty()) {
            const PopupItem* item =
                allowed[static_cast<size_t>(m_choices.below(int(allowed.size())))];
            choice = PopupChoice{item->menu, item->index};
        }
    }
    m_log << QStringLiteral("  menu %1 at %2,%3: %4 -> %5")
                 .arg(menu.name)
                 .arg(x)
                 .arg(y)
                 .arg(describeItems(menu.items),
                      choice ? QStringLiteral("%1(%2)").arg(choice->menu).arg(choice->index)
                             : QStringLiteral("dismissed"));
    return choice;
}

std::optional<QString> PlayDialogs::openFileDialog(const FileDialogRequest& request) {
    m_log << QStringLiteral("  file dialog '%1' in '%2' name '%3' -> %4")
                 .arg(request.title, m_relative(request.folder), m_relative(request.fileName),
                      fileAnswer ? m_relative(*fileAnswer) : QStringLiteral("cancelled"));
    return fileAnswer;
}

// Saving gets the same answer and the same form of log line as opening.
std::optional<QString> PlayDialogs::saveFileDialog(const FileDialogRequest& request) {
    return openFileDialog(request);
}

} // namespace tbx::test
