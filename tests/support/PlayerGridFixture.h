#pragma once

#include "app/FormFixture.h"
#include "board/Keys.h"
#include "support/BoardSetup.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

namespace tbx {

inline const char* markingModeName(MarkingMode m) {
    return m == MarkingMode::Highlight ? "Highlight" : "Delete";
}

// Parameters show by name in failure messages.
inline void PrintTo(MarkingMode mode, std::ostream* os) {
    *os << markingModeName(mode);
}

} // namespace tbx

namespace tbx::test {

// A player line in picture form, for any window: "Ann | 3 8 12* 20 41 = 1", with
// " complete" when the count and name cells are lit (" half-lit" when only one is).
// A name not stored after one space shows with a "?".
inline QString describeLine(const FrmTombolix& f, int row) {
    const Board& b = f.board;
    const Grid& g = b.GridData;
    const QString stored = g.textMatrix(row, 1);
    QString out;
    if (!stored.isEmpty())
        out = (stored.startsWith(QLatin1Char(' ')) ? stored.mid(1) : QLatin1Char('?') + stored) +
              QLatin1Char(' ');
    out += QLatin1Char('|');
    QStringList picks;
    for (int c = 2; c < g.cols(); ++c) {
        QString token = g.textMatrix(row, c);
        if (token.isEmpty())
            token = QStringLiteral(".");
        if (b.isMarked(g, row, c))
            token += QLatin1Char('*');
        picks << token;
    }
    while (!picks.isEmpty() && picks.back() == QLatin1String("."))
        picks.removeLast();
    for (const QString& p : picks)
        out += QLatin1Char(' ') + p;
    const QString count = g.textMatrix(row, 0);
    if (!count.isEmpty())
        out += QStringLiteral(" = ") + count;
    const bool countLit = g.cell(row, 0).back == b.colours.highlight;
    const bool nameLit = g.cell(row, 1).back == b.colours.highlight;
    if (countLit && nameLit)
        out += QStringLiteral(" complete");
    else if (countLit || nameLit)
        out += QStringLiteral(" half-lit");
    return out;
}

// A started main window whose player grid is arranged from a text picture and
// read back in the same form:
//
//   "Ann | 3 8 12* 20 41"   the player Ann with five picks, 12 matched
//   "| 7"                   a line without a name
//   "|"                     an empty line
//
// "." stands for an empty pick cell; trailing empty cells may be left out.
// A starred pick is matched: it takes the colours of the marking mode and its
// number is selected. Read back, a line also shows its match count (" = 5")
// and " complete" when its count and name cells carry the highlight colour.
class PlayerGridTest : public FormTest {
protected:
    void SetUp() override { startUp(); }

    Board& board() { return form().board; }
    Document& document() { return form().document; }
    Grid& grid() { return form().board.GridData; }

    void setMarkingMode(MarkingMode mode) {
        form().options.setHighlightSelected(mode == MarkingMode::Highlight);
    }
    bool deleteMode() { return form().options.markingMode() == MarkingMode::Delete; }

    // Selects a number the way the marking command leaves it.
    void select(int number) {
        Board& b = board();
        const QString text = QString::number(number);
        if (!b.LstNum.contains(text))
            b.LstNum.append(text);
        b.game().setState(number, NumberState::Drawn);
        b.paintNumber(number);
    }

    // Leaves exactly `numbers` drawn, the lines keeping their marks.
    void drawOnly(const QStringList& numbers) {
        Board& b = board();
        b.LstNum.clear();
        for (int n = 1; n <= HighestNumberMax; ++n) {
            if (b.game().isDrawn(n))
                putNumber(b, n, NumberState::Open);
        }
        for (const QString& n : numbers)
            select(n.toInt());
    }

    void arrange(const QStringList& picture, int firstRow = 0) {
        Board& b = board();
        Grid& g = grid();
        for (int i = 0; i < static_cast<int>(picture.size()); ++i) {
            const int row = firstRow + i;
            const QString& text = picture[i];
            const qsizetype bar = text.indexOf(QLatin1Char('|'));
            const QString name = (bar < 0 ? text : text.left(bar)).trimmed();
            const QStringList picks =
                bar < 0 ? QStringList()
                        : text.mid(bar + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (picks.size() > b.playerColumns())
                ADD_FAILURE() << "more picks than player columns in: " << text.toStdString();

            for (int c = 0; c < g.cols(); ++c)
                b.formatPlayerCell(row, c);
            PlayerLine& line = b.lineAt(row);
            line.name = name;
            for (int c = 0; c < b.playerColumns(); ++c) {
                QString pick = c < picks.size() ? picks[c] : QStringLiteral(".");
                const bool star = pick.endsWith(QLatin1Char('*'));
                if (star)
                    pick.chop(1);
                const int number = pick == QLatin1String(".") ? 0 : pick.toInt();
                if (pick != QLatin1String(".") && QString::number(number) != pick)
                    ADD_FAILURE() << "not a pick: " << pick.toStdString();
                b.lineAt(row).picks[static_cast<size_t>(c)] = tbx::Pick{number, star};
                if (star)
                    select(number);
            }
            b.paintRow(row);
        }
        recount();
        g.setCurrent(b.editRow, b.editCol);
        form().editors.refreshCellEditor();
    }

    // The picked-lines list as the loader rebuilds it.
    void recount() { board().LstPlayer = QStringList(linesHoldingPicks(), QStringLiteral("1")); }

    int linesHoldingPicks() {
        const Grid& g = grid();
        int n = 0;
        for (int r = 0; r < g.rows(); ++r) {
            for (int c = 2; c < g.cols(); ++c) {
                if (!g.textMatrix(r, c).isEmpty()) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }

    QString line(int row) { return describeLine(form(), row); }

    // The name in every grid row, from row 0 down.
    QStringList names() {
        QStringList out;
        for (int r = 0; r < grid().rows(); ++r)
            out << grid().textMatrix(r, 1).trimmed();
        return out;
    }

    // The names in game order.
    QStringList namesInGameOrder() {
        QStringList out;
        for (int r : board().gameOrderRows())
            out << grid().textMatrix(r, 1).trimmed();
        return out;
    }

    QStringList rowLabels() {
        QStringList out;
        for (const Label& l : form().LblPc)
            out << l.caption;
        return out;
    }

    static QStringList numbers(int first, int count) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << QString::number(first + i);
        return out;
    }

    // Grows the game to `rows` lines as the loader does.
    void growTo(int rows) {
        while (grid().rows() < rows)
            form().gameShape.addRow(AddRowMode::AtEnd);
        form().gameShape.setScrollRange();
        grid().setRedraw(true);
    }

    // Puts an editor on a cell, as a click on it would.
    void editPick(int row, int col) {
        grid().setCurrent(row, col);
        board().editRow = row;
        board().editCol = col;
        form().editors.showCellEditor(EditorKind::Pick);
    }
    void editName(int row) {
        grid().setCurrent(row, 1);
        board().editRow = row;
        board().editCol = 1;
        form().editors.showCellEditor(EditorKind::Name);
    }

    static constexpr EditorKind Pick = EditorKind::Pick;
    static constexpr EditorKind Name = EditorKind::Name;

    // The visible editor, if any; both at once is a failure.
    std::optional<EditorKind> visibleEditor() {
        const bool pick = form().FrmTxtNum.visible;
        const bool name = form().FrmPlayer.visible;
        EXPECT_FALSE(pick && name) << "both editors are visible";
        if (pick)
            return Pick;
        if (name)
            return Name;
        return std::nullopt;
    }

    // Where an editor frame stands over grid row `row`.
    int editorTopFor(int row) { return grid().rect.top + row * 250 - 30; }

    // Text arriving in an editor (typing, pasting): its change handler runs.
    void type(EditorKind kind, const QString& text) { form().onEditorChange(kind, text); }

    // One character key as the text box handles it: unless the handler swallows
    // it, it replaces the selection and the change handler runs.
    void press(EditorKind kind, char ch) {
        TextBox& box = kind == Pick ? form().TxtNumf : form().TxtPlayerf;
        const int let = form().onEditorKeyPress(kind, ch);
        if (let < ' ')
            return;
        QString text = box.text;
        const int start = std::clamp(box.selStart, 0, static_cast<int>(text.size()));
        const int length = std::clamp(box.selLength, 0, static_cast<int>(text.size()) - start);
        text.replace(start, length, QChar(let));
        box.selStart = start + 1;
        box.selLength = 0;
        type(kind, text);
    }

    int enter(EditorKind kind) { return form().onEditorKeyPress(kind, key::Return); }
    bool keyDown(EditorKind kind, int code, int shift = 0) {
        return form().onEditorKeyDown(kind, code, shift);
    }

    // Clicks a menu item, e.g. runMenu("MnuTools", 5).
    void runMenu(const char* menu, int index) {
        form().runMenuItem({QString::fromUtf8(menu), index});
    }

    // Every cell of a grid as "row,col text back fore", to compare a whole grid.
    static QStringList cellStates(const Grid& g) {
        QStringList out;
        for (int r = 0; r < g.rows(); ++r) {
            for (int c = 0; c < g.cols(); ++c) {
                const Cell& cell = g.cell(r, c);
                out << QStringLiteral("%1,%2 %3 %4 %5")
                           .arg(r)
                           .arg(c)
                           .arg(cell.text)
                           .arg(cell.back, 0, 16)
                           .arg(cell.fore, 0, 16);
            }
        }
        return out;
    }

    // The message boxes shown so far.
    const std::vector<MessageCall>& messages() const { return tp.dialogs.messages; }
};

} // namespace tbx::test
