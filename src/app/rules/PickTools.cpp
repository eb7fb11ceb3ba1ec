#include "PickTools.h"

#include "app/FrmTombolix.h"
#include "game/TextValue.h"
#include "platform/Random.h"

#include <cmath>

namespace tbx {

void PickTools::resetLineSortDirection() {
    if (!f.menus.MnuMovNum[MovNumPlayer].checked)
        return;
    f.menus.MnuMovNum[MovNumPlayer].checked = false;
    f.menus.MnuNumx[NumxSort].caption = QStringLiteral("&Ascending");
}

namespace {
constexpr int kDrawAttempts = 10000;
const QString kUsed = QStringLiteral("1000");

// The texts "0" to "54", made once: pools and picks share them instead of
// formatting numbers again for every line.
const QStringList& numberTexts() {
    static const QStringList texts = [] {
        QStringList t;
        for (int k = 0; k <= HighestNumberMax; ++k)
            t.append(QString::number(k));
        return t;
    }();
    return texts;
}
} // namespace

void PickTools::mark(int row, int col) {
    Board& b = f.board;
    Grid& g = b.GridData;
    g.setCurrent(row, col);
    if (f.options.markingMode() == MarkingMode::Delete)
        g.setCellForeColor(g.cellBackColor());
    else
        g.setCellBackColor(b.colours.highlight);
}

void PickTools::unmark(int row, int col) {
    Board& b = f.board;
    Grid& g = b.GridData;
    g.setCurrent(row, col);
    g.setCellBackColor(b.colours.normalBackground);
    g.setCellForeColor(b.colours.text);
}

void PickTools::fillPool(QStringList& pool) const {
    pool = numberTexts().mid(0, f.board.highestNumber + 1);
}

int PickTools::drawFromPool(QStringList& pool) {
    const int h = f.board.highestNumber;
    const QStringList& texts = numberTexts();
    auto free = [&](int x) { return x >= 1 && x <= h && pool[x] == texts[x]; };
    int x = 0;
    for (int attempt = 0; attempt < kDrawAttempts && !free(x); ++attempt)
        x = static_cast<int>(std::floor((h + 1) * f.platform.random.next()));
    // A generator stuck on used numbers cannot hang the window.
    for (int k = 1; k <= h && !free(x); ++k)
        x = k;
    pool[x] = kUsed;
    return x;
}

void PickTools::removeLinePicks() {
    Board& b = f.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    b.typedNumber = 0;
    if (!b.LstNum.isEmpty())
        g.setRedraw(false);

    bool hadPick = false;
    if (b.isPlayer(row)) {
        f.editors.markGameChanged();
        for (int c = FirstPickCol; c < g.cols(); ++c) {
            if (!g.textMatrix(row, c).isEmpty())
                hadPick = true;
            g.setTextMatrix(row, c, QString());
            if (b.isMarked(g, row, c)) {
                g.setCurrent(row, c);
                g.setCellBackColor(b.colours.normalBackground);
                g.setCellForeColor(b.colours.text);
            }
        }
    }
    if (hadPick) {
        if (!b.LstPlayer.isEmpty())
            b.LstPlayer.removeFirst();
        f.editors.markGameChanged();
    }
    if (b.isCompleteLine(row)) {
        for (int c : {0, 1}) {
            g.setCurrent(row, c);
            g.setCellBackColor(b.colours.nameBackground);
        }
    }
    g.setCurrent(row, b.editCol);
    g.setTextMatrix(row, 0, QString());
    f.LblLine.caption.clear();
    g.setRedraw(true);
    f.editors.refreshCellEditor();
    b.typedNumber = 0;
    f.editors.focusVisibleEditor();
}

void PickTools::quickPickLine() {
    Board& b = f.board;
    Grid& g = b.GridData;
    const int row = b.editRow;
    b.typedNumber = 0;
    f.platform.random.seedFromClock();
    fillPool(b.List1);
    g.setTextMatrix(row, 0, QString());
    if (b.isPlayer(row)) {
        bool hadPick = false;
        for (int c = FirstPickCol; c < g.cols(); ++c) {
            const int x = drawFromPool(b.List1);
            hadPick = hadPick || !g.cell(row, c).text.isEmpty();
            g.setTextMatrix(row, c, numberTexts()[x]);
            g.setRedraw(false);
            if (!b.LstNum.isEmpty()) {
                if (b.isMarked(g, row, c))
                    unmark(row, c);
                bool selected = false;
                for (const QString& n : b.LstNum)
                    selected = selected || n.toInt() == x;
                if (selected) {
                    const QString count = g.cell(row, 0).text;
                    const int m = count.isEmpty() ? 1 : static_cast<int>(numericValue(count)) + 1;
                    g.setTextMatrix(row, 0, QString::number(std::min(m, b.playerColumns)));
                    mark(row, c);
                }
            }
        }
        if (!hadPick)
            b.LstPlayer.append(QStringLiteral("1"));
    }
    f.editors.markGameChanged();
    const Colour line = b.isCompleteLine(row) ? b.colours.highlight : b.colours.nameBackground;
    for (int c : {0, 1}) {
        g.setCurrent(row, c);
        g.setCellBackColor(line);
    }
    f.LblLine.caption = g.textMatrix(row, 0);
    g.setCurrent(row, b.editCol);
    f.editors.refreshCellEditor();
    g.setRedraw(true);
    b.typedNumber = 0;
    f.editors.focusVisibleEditor();
}

void PickTools::sortLine(int row, SortDirection direction) {
    Board& b = f.board;
    Grid& g = b.GridData;
    // Each pick travels with its matched state; numbers never repeat within a line,
    // so ordering by number orders the picks.
    struct Key {
        int number;
        bool matched;
    };
    std::vector<Key> keys;
    keys.reserve(static_cast<size_t>(g.cols()));
    for (int c = FirstPickCol; c < g.cols(); ++c) {
        const QString& text = g.cell(row, c).text;
        if (!text.isEmpty())
            keys.push_back({text.toInt(), b.isMarked(g, row, c)});
    }
    std::stable_sort(keys.begin(), keys.end(), [direction](const Key& x, const Key& y) {
        return direction == SortDirection::Descending ? y.number < x.number : x.number < y.number;
    });
    const QStringList& texts = numberTexts();
    int c = 2;
    for (const Key& key : keys) {
        g.setTextMatrix(row, c,
                        key.number >= 0 && key.number < texts.size() ? texts[key.number]
                                                                     : QString::number(key.number));
        if (key.matched)
            mark(row, c);
        else
            unmark(row, c);
        ++c;
    }
    for (; c < g.cols(); ++c) {
        g.setTextMatrix(row, c, QString());
        unmark(row, c);
    }
}

void PickTools::sortLinePicks() {
    Board& b = f.board;
    Grid& g = b.GridData;
    Menus& m = f.menus;
    if (b.LstPlayer.isEmpty() || !b.isPlayer(b.editRow)) {
        f.editors.focusVisibleEditor();
        return;
    }
    g.setRedraw(false);
    if (m.MnuMovNum[MovNumPlayer].checked) {
        m.MnuMovNum[MovNumPlayer].checked = false;
        m.MnuNumx[NumxSort].caption = QStringLiteral("&Ascending");
        sortLine(b.editRow, SortDirection::Descending);
    } else {
        m.MnuMovNum[MovNumPlayer].checked = true;
        m.MnuNumx[NumxSort].caption = QStringLiteral("&Descending");
        sortLine(b.editRow, SortDirection::Ascending);
    }
    g.setCurrent(b.editRow, b.editCol);
    f.LblLine.caption = g.textMatrix(b.editRow, 0);
    f.editors.refreshCellEditor();
    g.setRedraw(true);
    f.editors.markGameChanged();
    f.editors.focusVisibleEditor();
}

void PickTools::sortAllPicks(SortDirection direction) {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (b.LstPlayer.isEmpty()) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    g.setRedraw(false);
    for (int r = 0; r < g.rows(); ++r) {
        if (b.isPlayer(r))
            sortLine(r, direction);
    }
    f.editors.endBulkCommand();
}

void PickTools::removeAllPicks() {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (b.LstPlayer.isEmpty()) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    f.autoPicture = AutoPicture::Normal;
    b.LstPlayer.clear();
    b.GridNum.setRedraw(false);
    g.setRedraw(false);
    for (int r = 0; r < g.rows(); ++r) {
        if (b.isPlayer(r))
            b.clearLinePicks(r);
    }
    b.GridNum.setCurrent(0, 1);
    b.GridNum.setRedraw(true);
    f.editors.endBulkCommand();
}

void PickTools::quickPickAll() {
    Board& b = f.board;
    Grid& g = b.GridData;
    if (b.playerCountText.isEmpty()) {
        f.editors.focusVisibleEditor();
        return;
    }
    f.hourglass = true;
    b.LstPlayer.clear();
    f.platform.random.seedFromClock();
    g.setRedraw(false);
    for (int r = 0; r < g.rows(); ++r) {
        if (!b.isPlayer(r))
            continue;
        fillPool(b.List1);
        for (int c = FirstPickCol; c < g.cols(); ++c) {
            g.setTextMatrix(r, c, numberTexts()[drawFromPool(b.List1)]);
            if (c == 2)
                b.LstPlayer.append(QStringLiteral("1"));
        }
    }
    f.editors.endBulkCommand();
}

} // namespace tbx
