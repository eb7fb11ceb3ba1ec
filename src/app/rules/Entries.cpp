/*
 * Takes what was typed in the editor into the line being edited, as a name or a pick. The text is
 * tidied first and compared with the stored value, and only a difference marks the game as changed
 * and repaints the row. A pick the game refuses goes to refusePick(), which sets entryRejected for
 * another try or gives the old cell text back. commitPick() also keeps LstPlayer in step, adding
 * an entry with a line's first pick and removing one with its last.
 */
#include "Entries.h"

#include "PickTools.h"
#include "game/TextValue.h"

#include <limits>

namespace tbx {

// exceptCol is a grid column, not an index: picks[0] stands in FirstPickCol. A number of 0 is an
// empty pick.
bool Entries::lineHoldsPick(int row, int exceptCol) const {
    const std::vector<Pick>& picks = w.board.lineAt(row).picks;
    for (size_t i = 0; i < picks.size(); ++i) {
        if (static_cast<int>(i) + FirstPickCol != exceptCol && picks[i].number != 0)
            return true;
    }
    return false;
}

Entries::NameCommit Entries::commitName(const QString& typed) {
    Board& b = w.board;
    const QString name = Game::storedName(typed);
    // Case is ignored, so retyping "Anna" as "anna" counts as unchanged and the stored spelling
    // stays.
    if (name.compare(b.lineAt(b.editRow).name, Qt::CaseInsensitive) == 0)
        return NameCommit::Unchanged;
    w.markChanged();
    b.entryRejected = false;
    if (!name.isEmpty()) {
        b.lineAt(b.editRow).name = name;
        b.paintRow(b.editRow);
        return NameCommit::Named;
    }
    (void)m_pickTools.removeLinePicks(); // the window puts the focus on the editor
    b.lineAt(b.editRow).name.clear();
    b.paintRow(b.editRow);
    return NameCommit::Emptied;
}

void Entries::refusePick(const QString& message) {
    Board& b = w.board;
    const MsgResult answer = w.message(message, MsgIcon::Warning, MsgButtons::RetryCancel);
    if (answer == MsgResult::Retry) {
        w.window.retryPick();
        b.entryRejected = true;
    } else {
        b.entryRejected = false;
        w.window.abandonPick(b.GridData.textMatrix(b.editRow, b.editCol));
    }
}

void Entries::commitPick(const QString& typed) {
    Board& b = w.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    const int col = b.editCol;
    const size_t pickIndex = static_cast<size_t>(col - FirstPickCol);

    QString text = typed.trimmed();
    // "07" becomes "7", and a zero left over becomes empty, which means no pick.
    if (text.startsWith(QLatin1Char('0')))
        text = text.right(1);
    if (text == QLatin1String("0"))
        text.clear();
    if (text != typed)
        w.window.setPickText(text);
    // Anything but digits never reaches the grid.
    if (!text.isEmpty() && !isNumberText(text))
        text.clear();
    const int old = b.lineAt(row).picks[pickIndex].number;
    bool isNumber = text.isEmpty();
    int number = text.isEmpty() ? 0 : text.toInt(&isNumber);
    if (!isNumber) // digits too many for a number are above any game's highest
        number = std::numeric_limits<int>::max();
    if (number == old)
        return;

    if (number == 0) {
        b.entryRejected = false;
        w.markChanged();
        // Cleared before lineHoldsPick() looks, so that this pick no longer counts when deciding
        // whether the line has lost its last one.
        b.lineAt(row).picks[pickIndex] = Pick{};
        if (!lineHoldsPick(row) && !b.LstPlayer.isEmpty())
            b.LstPlayer.removeFirst();
    } else {
        switch (b.game().checkPick(b.gamePosition(row), col - FirstPickCol, number)) {
        case PickRefusal::AboveHighest:
            refusePick(QString::number(b.highestNumber()) +
                       QStringLiteral(" is the highest number allowed for this game."));
            return;
        case PickRefusal::UsedInLine:
            refusePick(QStringLiteral("The number ") + w.window.pickText() +
                       QStringLiteral(" has already been used by") + g.textMatrix(row, 1) +
                       QLatin1Char('.'));
            return;
        case PickRefusal::None:
            break;
        }
        b.entryRejected = false;
        // Asked before the new pick is stored and with its own column left out. Replacing 12 by 15
        // is no first pick, since old is then not 0.
        const bool firstPick = old == 0 && !lineHoldsPick(row, col);
        b.lineAt(row).picks[pickIndex] = Pick{number, b.game().isDrawn(number)};
        w.markChanged();
        if (firstPick)
            b.LstPlayer.append(QStringLiteral("1"));
    }
    b.paintRow(row);
    g.setCurrent(row, col);
    g.setRedraw(true);
    w.window.reloadEditor();
    w.window.setLineLabel(g.textMatrix(row, 0));
}

} // namespace tbx
