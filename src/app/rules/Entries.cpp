#include "Entries.h"

#include "app/FrmTombolix.h"
#include "game/TextValue.h"

#include <limits>

namespace tbx {

bool Entries::lineHoldsPick(int row, int exceptCol) const {
    const std::vector<Pick>& picks = f.board.lineAt(row).picks;
    for (size_t i = 0; i < picks.size(); ++i) {
        if (static_cast<int>(i) + FirstPickCol != exceptCol && picks[i].number != 0)
            return true;
    }
    return false;
}

void Entries::commitEntry() {
    if (f.FrmPlayer.visible)
        commitName();
    else
        commitPick();
}

void Entries::commitName() {
    Board& b = f.board;
    const QString name = Game::storedName(f.TxtPlayerx.text);
    if (name.compare(b.lineAt(b.editRow).name, Qt::CaseInsensitive) == 0)
        return;
    f.editors.markGameChanged();
    b.entryRejected = false;
    if (!name.isEmpty()) {
        b.lineAt(b.editRow).name = name;
        b.paintRow(b.editRow);
        return;
    }
    f.pickTools.removeLinePicks();
    f.editors.setNameText(QString());
    b.lineAt(b.editRow).name.clear();
    b.paintRow(b.editRow);
}

bool Entries::refusePick(const QString& message) {
    Board& b = f.board;
    const MsgResult answer = f.message(message, MsgIcon::Warning, MsgButtons::RetryCancel);
    if (answer == MsgResult::Retry) {
        f.TxtNumx.enabled = true;
        if (f.enabled)
            f.setFocus(FocusTarget::TxtNumf);
        f.TxtNumf.selectAll();
        b.entryRejected = true;
    } else {
        b.entryRejected = false;
        f.editors.setPickText(b.GridData.textMatrix(b.editRow, b.editCol));
        f.TxtNumx.modified = false;
    }
    return true;
}

void Entries::commitPick() {
    Board& b = f.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    const int col = b.editCol;
    const size_t pickIndex = static_cast<size_t>(col - FirstPickCol);

    QString text = f.TxtNumx.text.trimmed();
    if (text.startsWith(QLatin1Char('0')))
        text = text.right(1);
    if (text == QLatin1String("0"))
        text.clear();
    if (text != f.TxtNumx.text)
        f.editors.setPickText(text);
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
        f.editors.markGameChanged();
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
            refusePick(QStringLiteral("The number ") + f.TxtNumx.text +
                       QStringLiteral(" has already been used by") + g.textMatrix(row, 1) +
                       QLatin1Char('.'));
            return;
        case PickRefusal::None:
            break;
        }
        b.entryRejected = false;
        const bool firstPick = old == 0 && !lineHoldsPick(row, col);
        b.lineAt(row).picks[pickIndex] = Pick{number, b.game().isDrawn(number)};
        f.editors.markGameChanged();
        if (firstPick)
            b.LstPlayer.append(QStringLiteral("1"));
    }
    b.paintRow(row);
    g.setCurrent(row, col);
    g.setRedraw(true);
    f.editors.refreshCellEditor();
    f.LblLine.caption = g.textMatrix(row, 0);
}

} // namespace tbx
