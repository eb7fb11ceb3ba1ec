#include "Entries.h"

#include "app/FrmTombolix.h"
#include "game/TextValue.h"

namespace tbx {

namespace {
int countFromCaption(const QString& caption) {
    return static_cast<int>(numericValue(caption.left(3).trimmed()));
}
} // namespace

void Entries::addOnePlayer() {
    QString& caption = f.board.playerCountText;
    if (caption.isEmpty()) {
        caption = QStringLiteral("1  Player");
        return;
    }
    caption = QString::number(countFromCaption(caption) + 1) + QStringLiteral("  Players");
}

void Entries::removeOnePlayer() {
    QString& caption = f.board.playerCountText;
    if (caption.isEmpty())
        return;
    const QString head = caption.left(3).trimmed();
    bool isNumber = false;
    const int count = head.toInt(&isNumber) - 1;
    if (!isNumber)
        return;
    if (count == 1)
        caption = QStringLiteral("1  Player");
    else if (count > 0)
        caption = QString::number(count) + QStringLiteral("  Players");
    else
        caption.clear();
}

bool Entries::lineHoldsPick(int row, int exceptCol) const {
    const Grid& g = f.board.GridData;
    for (int c = FirstPickCol; c < g.cols(); ++c) {
        if (c != exceptCol && !g.textMatrix(row, c).isEmpty())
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
    Grid& g = b.GridData;
    const QString name = Game::storedName(f.TxtPlayerx.text);
    if (name.compare(g.textMatrix(b.editRow, 1).trimmed(), Qt::CaseInsensitive) == 0)
        return;
    f.editors.markGameChanged();
    if (!name.isEmpty()) {
        b.entryRejected = false;
        if (g.textMatrix(b.editRow, 1).isEmpty())
            addOnePlayer();
        g.setTextMatrix(b.editRow, 1, QLatin1Char(' ') + name);
        return;
    }
    b.entryRejected = false;
    f.pickTools.removeLinePicks();
    f.editors.setNameText(QString());
    if (!g.textMatrix(b.editRow, 1).isEmpty())
        removeOnePlayer();
    g.setTextMatrix(b.editRow, 1, QString());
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
    const ColourRoles& colours = b.colours;
    const int row = b.editRow;
    const int col = b.editCol;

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
    const QString old = g.textMatrix(row, col);
    if (text == old)
        return;

    bool matched = false;
    if (text.isEmpty()) {
        b.entryRejected = false;
        if (!old.isEmpty()) {
            f.editors.markGameChanged();
            g.setTextMatrix(row, col, QString());
            if (!lineHoldsPick(row) && !b.LstPlayer.isEmpty())
                b.LstPlayer.removeFirst();
        }
    } else {
        const int n = text.toInt();
        if (n > b.highestNumber)
            return void(
                refusePick(QString::number(b.highestNumber) +
                           QStringLiteral(" is the highest number allowed for this game.")));
        for (int c = FirstPickCol; c < g.cols(); ++c) {
            if (c != col && g.textMatrix(row, c).compare(text, Qt::CaseInsensitive) == 0)
                return void(refusePick(QStringLiteral("The number ") + f.TxtNumx.text +
                                       QStringLiteral(" has already been used by") +
                                       g.textMatrix(row, 1) + QLatin1Char('.')));
        }
        b.entryRejected = false;
        const bool firstPick = old.isEmpty() && !lineHoldsPick(row, col);
        g.setTextMatrix(row, col, text);
        f.editors.markGameChanged();
        if (firstPick)
            b.LstPlayer.append(QStringLiteral("1"));
        matched = b.LstNum.contains(text, Qt::CaseInsensitive);
    }

    int m = static_cast<int>(numericValue(g.textMatrix(row, 0)));
    g.setCurrent(row, col);
    if (matched) {
        if (!b.isMarked(g, row, col)) {
            m = std::min(m + 1, b.playerColumns);
            g.setTextMatrix(row, 0, QString::number(m));
        }
        if (f.options.markingMode() == MarkingMode::Delete)
            g.setCellForeColor(g.cellBackColor());
        else
            g.setCellBackColor(colours.highlight);
    } else {
        g.setCellBackColor(colours.normalBackground);
        g.setCellForeColor(colours.text);
        if (f.TxtNumx.backColor != colours.normalBackground) {
            m -= 1;
            g.setTextMatrix(row, 0, m > 0 ? QString::number(m) : QString());
        }
    }

    const Colour lineColour = m == b.playerColumns ? colours.highlight : colours.nameBackground;
    for (int c : {0, 1}) {
        g.setCurrent(row, c);
        g.setCellBackColor(lineColour);
    }
    g.setCurrent(row, col);
    g.setRedraw(true);
    f.editors.refreshCellEditor();
    f.LblLine.caption = g.textMatrix(row, 0);
}

} // namespace tbx
