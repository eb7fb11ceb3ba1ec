/*
 * Drives the window with simulated keys and clicks to check that page keys and function keys act
 * on the game whichever control has the focus. The fixture builds its start position through the
 * real editors, so every test begins from lines that went in as typing does. Tests then usually
 * move the focus to the selection grid, send a key and read the result back from the form's grid,
 * scroll bar or dialogs. The function keys share one parameterised test whose cases each carry
 * their own check, and the last test covers a key used up by stopping the automatic draw.
 */
#include "ShownWindow.h"

#include "desktop/GridView.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tbx::test {
namespace {

// Three times the 24 lines that a page step moves, so Page Down from the top lands on a middle
// position distinct from both ends.
constexpr int kLines = 72;

// The window with the players Cid (picks 12 3), Ann (7) and Bob (30 5) typed into a game of
// 72 lines, the pick editor on Cid's first pick.
class KeyPreviewTest : public testing::Test {
public:
    // Typing comes first, while the editors still stand on the first empty line; the extra rows
    // and the scroll range follow. The closing assertions pin the start position, and a fatal
    // failure here keeps the test body from running.
    void SetUp() override {
        w = std::make_unique<ShownWindow>(tp);
        for (const auto& [name, picks] :
             {std::pair{"Cid", "12 3"}, {"Ann", "7"}, {"Bob", "30 5"}}) {
            typeLine(QString::fromUtf8(name), QString::fromUtf8(picks));
        }
        FrmTombolix& f = w->form;
        while (f.board.GridData.rows() < kLines)
            f.gameShape.addRow(AddRowMode::AtEnd);
        f.gameShape.setScrollRange();
        f.board.GridData.setRedraw(true);
        w->window.render();
        // Row 0, first pick column: after the count and name columns (300 + 1500 twips).
        QTest::mouseClick(w->window.gridDataView(), Qt::LeftButton, {},
                          QPoint((1800 + 450) / 15, 125 / 15));
        ASSERT_EQ(f.board.editRow, 0);
        ASSERT_EQ(f.board.editCol, 2);
        ASSERT_EQ(names(), (QStringList{"Cid", "Ann", "Bob"}));
    }

    // Types a name and its picks into the next empty line, through the editors.
    void typeLine(const QString& name, const QString& picks) {
        // Return commits the name and moves to the first pick, and each further Return moves one
        // column right. After "12 3" the editor is in column 4, so Down and then three Lefts (4,
        // 3, 2, 1) reach the next line's name, where the pick editor hides and the loop ends. The
        // next call depends on being left there.
        QTest::keyClicks(w->window.nameEdit(), name);
        QTest::keyClick(w->window.nameEdit(), Qt::Key_Return);
        for (const QString& pick : picks.split(QLatin1Char(' '))) {
            QTest::keyClicks(w->window.pickEdit(), pick);
            QTest::keyClick(w->window.pickEdit(), Qt::Key_Return);
        }
        QTest::keyClick(w->window.pickEdit(), Qt::Key_Down);
        while (w->window.pickEdit()->isVisible())
            QTest::keyClick(w->window.pickEdit(), Qt::Key_Left);
    }

    // A click on a drawn number: the selection grid takes the focus and keeps it.
    void focusSelectionGrid() {
        // The click also draws number 5, which the F7 case relies on.
        desktop::GridView* grid = w->window.gridNumView();
        // Number 5: row 0, column 5; columns 1 to 18 are 500 twips wide, rows 370 high.
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint((4 * 500 + 250) / 15, 185 / 15));
        ASSERT_EQ(QApplication::focusWidget(), grid);
        // Qt's focus and the form's own record of it have to agree, as both are checked before a
        // key is sent.
        ASSERT_EQ(w->form.focus.target, FocusTarget::GridNum);
    }

    // Press and release, each going to the control that has the focus at that moment.
    static void tap(Qt::Key key) {
        QTest::keyPress(QApplication::focusWidget(), key);
        // The focus is looked up again because the press may have moved it.
        QTest::keyRelease(QApplication::focusWidget(), key);
    }

    // Reads just the first three rows, trimmed because names are stored with a leading space. A
    // blank line gives an empty string.
    QStringList names() const {
        const Grid& g = w->form.board.GridData;
        QStringList out;
        for (int r = 0; r < 3; ++r)
            out << g.textMatrix(r, 1).trimmed();
        return out;
    }

    // Skips empty cells, so the result keeps the column order but does not show gaps between
    // picks.
    QStringList picksOf(int row) const {
        const Grid& g = w->form.board.GridData;
        QStringList out;
        for (int c = 2; c < g.cols(); ++c) {
            if (!g.textMatrix(row, c).isEmpty())
                out << g.textMatrix(row, c);
        }
        return out;
    }

    // Declared before the window so that it is destroyed after it.
    TestPlatform tp;
    std::unique_ptr<ShownWindow> w;
};

TEST_F(KeyPreviewTest, PageKeysScrollFromTheSelectionGrid) {
    const ScrollBar& page = w->form.board.ScrollPage;
    // The scroll value counts 24 per line: 72 lines less the 24 of the last page gives 48 * 24 =
    // 1152.
    ASSERT_EQ(page.max, (kLines - 24) * 24);
    // The order matters, since each step starts where the one before it ended: 0, 576, 1152, 576,
    // 0.
    const std::vector<std::pair<Qt::Key, int>> steps = {
        {Qt::Key_PageDown, 576}, {Qt::Key_End, 1152}, {Qt::Key_PageUp, 576}, {Qt::Key_Home, 0}};
    for (const auto& [key, value] : steps) {
        // QTest::toString hands over a string the caller must free.
        const std::unique_ptr<char[]> name(QTest::toString(key));
        SCOPED_TRACE(name.get());
        focusSelectionGrid();

        tap(key);

        EXPECT_EQ(page.value, value);
        EXPECT_EQ(w->window.lineScrollBar()->value(), value);
        // The caption is the number of the top line: 576 / 24 + 1 = 25, and 1152 gives 49.
        EXPECT_EQ(w->form.LblPc[0].caption, QString::number(value / 24 + 1));
    }
}

TEST_F(KeyPreviewTest, EveryControlOfTheWindowPassesItsKeysThroughThePreview) {
    const ScrollBar& page = w->form.board.ScrollPage;
    QList<QWidget*> controls;
    // The list is gathered before a key is sent, so handling the keys cannot change which controls
    // are tried.
    for (QWidget* c : w->window.findChildren<QWidget*>()) {
        if (c->focusPolicy() != Qt::NoFocus && c->isVisible() && c->isEnabled())
            controls << c;
    }
    // Guards against a filter that finds too little, which would let the loop below pass without
    // testing much.
    const QList<QWidget*> expected = {w->window.gridNumView(), w->window.gridDataView(),
                                      w->window.pickEdit(), w->window.lineScrollBar(),
                                      w->window.toolButton(1)};
    for (QWidget* c : expected)
        EXPECT_TRUE(controls.contains(c)) << c->metaObject()->className();

    for (QWidget* c : controls) {
        SCOPED_TRACE(c->metaObject()->className());
        // Line edits and scroll bars have their own use for End and Home, so the page value shows
        // that the form got the key. Ending on Home puts the next control back at 0.
        QTest::keyClick(c, Qt::Key_End);
        EXPECT_EQ(page.value, page.max);
        QTest::keyClick(c, Qt::Key_Home);
        EXPECT_EQ(page.value, 0);
    }
}

// The check takes the base fixture and reads its members from outside the class, which is why
// those are public.
struct FunctionKeyCase {
    const char* name;
    Qt::Key key;
    // Checks what the key did, given the test.
    std::function<void(KeyPreviewTest&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type.
void PrintTo(const FunctionKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class FunctionKeyTest : public KeyPreviewTest,
                        public testing::WithParamInterface<FunctionKeyCase> {};

// The random values are queued before the key is sent. Each is (x + 0.5) / 55, so multiplied by 55
// it falls midway between x and x + 1, clear of rounding at either edge.
TEST_P(FunctionKeyTest, ActsWhileTheSelectionGridHasTheFocus) {
    // Quick Pick draws 1 to 10 in turn.
    for (int x = 1; x <= 10; ++x)
        tp.random.values.push_back((x + 0.5) / 55);
    focusSelectionGrid();

    tap(GetParam().key);

    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FunctionKeyTest,
    testing::Values(FunctionKeyCase{"F1_Help", Qt::Key_F1,
                                    [](KeyPreviewTest& self) {
                                        // Fatal, so that the index below is not reached on an
                                        // empty list; it leaves only this lambda.
                                        ASSERT_EQ(self.tp.help.shown.size(), 1);
                                        EXPECT_TRUE(self.tp.help.shown[0].endsWith(
                                            QStringLiteral("/help/index")));
                                    }},
                    FunctionKeyCase{"F2_SortsTheLine", Qt::Key_F2,
                                    [](KeyPreviewTest& self) {
                                        // Shows a numeric sort: as text, "12" would come before
                                        // "3".
                                        EXPECT_EQ(self.picksOf(0), (QStringList{"3", "12"}));
                                    }},
                    FunctionKeyCase{"F3_RemovesThePicks", Qt::Key_F3,
                                    [](KeyPreviewTest& self) {
                                        EXPECT_TRUE(self.picksOf(0).isEmpty());
                                        // Ann's pick shows that only the line being edited is
                                        // cleared.
                                        EXPECT_EQ(self.picksOf(1), QStringList{"7"});
                                    }},
                    FunctionKeyCase{"F4_QuickPick", Qt::Key_F4,
                                    [](KeyPreviewTest& self) {
                                        // The typed 12 and 3 are gone: Quick Pick replaces the
                                        // line instead of filling it up.
                                        EXPECT_EQ(self.picksOf(0),
                                                  (QStringList{"1", "2", "3", "4", "5", "6", "7",
                                                               "8", "9", "10"}));
                                    }},
                    FunctionKeyCase{"F5_AtoZ", Qt::Key_F5,
                                    [](KeyPreviewTest& self) {
                                        // The start order Cid, Ann, Bob differs from both sorted
                                        // orders, so a key that did nothing would fail here and in
                                        // the F6 case.
                                        EXPECT_EQ(self.names(), (QStringList{"Ann", "Bob", "Cid"}));
                                    }},
                    FunctionKeyCase{"F6_ZtoA", Qt::Key_F6,
                                    [](KeyPreviewTest& self) {
                                        EXPECT_EQ(self.names(), (QStringList{"Cid", "Bob", "Ann"}));
                                    }},
                    FunctionKeyCase{"F7_MostSelected", Qt::Key_F7,
                                    [](KeyPreviewTest& self) {
                                        // Number 5 is drawn: Bob's line has the one match.
                                        EXPECT_EQ(self.names(), (QStringList{"Bob", "Cid", "Ann"}));
                                    }},
                    FunctionKeyCase{"F9_LineMenu", Qt::Key_F9,
                                    [](KeyPreviewTest& self) {
                                        ASSERT_EQ(self.tp.dialogs.menus.size(), 1u);
                                        EXPECT_EQ(self.tp.dialogs.menus[0].menu.name,
                                                  QStringLiteral("MnuPopupx"));
                                    }},
                    FunctionKeyCase{"F11_DeletesTheLine", Qt::Key_F11,
                                    [](KeyPreviewTest& self) {
                                        EXPECT_EQ(self.w->form.board.GridData.rows(), kLines - 1);
                                        // The lines below move up, which brings an empty one into
                                        // the third row.
                                        EXPECT_EQ(self.names(), (QStringList{"Ann", "Bob", ""}));
                                    }},
                    FunctionKeyCase{"F12_AddsALine", Qt::Key_F12,
                                    [](KeyPreviewTest& self) {
                                        EXPECT_EQ(self.w->form.board.GridData.rows(), kLines + 1);
                                        // The new line goes in above the edited one and pushes Bob
                                        // to the fourth row, beyond what is read here.
                                        EXPECT_EQ(self.names(), (QStringList{"", "Cid", "Ann"}));
                                    }}),
    [](const testing::TestParamInfo<FunctionKeyCase>& info) {
        // Becomes part of the test's name, so it must be unique and hold only letters, digits and
        // underscores.
        return std::string(info.param.name);
    });

TEST_F(KeyPreviewTest, AKeyThatStopsTheAutomaticDrawFromTheSelectionGridIsDroppedOnce) {
    focusSelectionGrid();
    w->form.onCmdAutoClick();
    w->window.render();
    // Without a running draw there would be nothing for the key to stop.
    ASSERT_TRUE(w->form.Timer1.enabled);
    desktop::GridView* grid = w->window.gridNumView();

    QTest::keyPress(grid, Qt::Key_F5);
    EXPECT_FALSE(w->form.Timer1.enabled) << "the key stops the draw";
    // F5 sorts on its release, so this is the event that has to be swallowed.
    QTest::keyRelease(grid, Qt::Key_F5);
    EXPECT_EQ(names(), (QStringList{"Cid", "Ann", "Bob"})) << "and does nothing else";

    // The stopping key is forgotten: its next release acts again.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F5);
    // A release alone, with no new press, is enough to sort.
    EXPECT_EQ(names(), (QStringList{"Ann", "Bob", "Cid"}));
}

} // namespace
} // namespace tbx::test
