#include "BuiltHelp.h"
#include "OwnProcess.h"
#include "ShownWindow.h"

#include "desktop/DesktopPlatform.h"
#include "desktop/DrawLogWindow.h"
#include "desktop/GridView.h"
#include "desktop/IdenticalWindow.h"
#include "desktop/NearestWindow.h"
#include "support/BoardSetup.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace tbx::test {
namespace {

// A pool of 40 lines of five picks, Ann's picks held by four of them; 1 to 9 drawn.
void fillPool(ShownWindow& w) {
    FrmTombolix& f = w.form;
    f.done(f.gameShape.setPlayerColumns(0));
    while (f.board.GridData.rows() < 40)
        f.gameShape.addRow(AddRowMode::AtEnd);
    f.gameShape.setScrollRange();
    for (int row = 0; row < 40; ++row) {
        const bool twin = row % 10 == 3;
        putCell(f.board, row, 1,
                twin ? QStringLiteral("Ann") : QStringLiteral("Player %1").arg(row + 1));
        for (int c = 0; c < 5; ++c)
            putCell(f.board, row, c + 2,
                    QString::number(twin ? c + 6 : (row * 7 + c * 11) % 45 + 1));
    }
    for (int n = 1; n <= 9; ++n) {
        const NumberCell cell = Board::numberCell(n);
        f.onGridNumMouseDown(MouseButton::Left, 0, cell.row, cell.col, QPoint());
    }
    f.editors.refreshCellEditor();
    w.window.render();
}

// Keys typed in a window reach what has the focus there.
void typeIn(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }))
        << window->windowTitle().toStdString();
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key, mods);
}

struct DrawWindow {
    Qt::Key key;
    std::function<QDialog*(const desktop::MainWindow&)> window;
    const char* page;
    const char* place;
};

const DrawWindow kWindows[] = {
    {Qt::Key_N, [](const desktop::MainWindow& w) -> QDialog* { return w.nearestWindow(); },
     "marking.html", "nearest"},
    {Qt::Key_I, [](const desktop::MainWindow& w) -> QDialog* { return w.identicalWindow(); },
     "players.html", "identical"},
    {Qt::Key_L, [](const desktop::MainWindow& w) -> QDialog* { return w.drawLogWindow(); },
     "marking.html", "drawlog"},
};

constexpr auto kDrawKeys = Qt::ControlModifier | Qt::ShiftModifier;

// In each window: F1 opens its help page at its topic, Ctrl+Shift+N, I and L open the
// other two, Escape closes it.
TEST(DrawWindowsTest, F1TheDrawKeysAndEscapeWorkInsideEachWindow) {
    TestPlatform tp;
    installHelp(tp.programFolder());
    desktop::QtHelpViewer viewer;
    ShownWindow w(withHelp(tp.platform(), viewer));
    fillPool(w);
    for (const DrawWindow& from : kWindows) {
        SCOPED_TRACE(from.place);
        typeIn(&w.window, from.key, kDrawKeys);
        QDialog* window = from.window(w.window);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        for (const DrawWindow& to : kWindows) {
            if (&to == &from)
                continue;
            if (QDialog* other = to.window(w.window))
                other->close();
            typeIn(window, to.key, kDrawKeys);
            QDialog* other = to.window(w.window);
            ASSERT_NE(other, nullptr) << to.place;
            EXPECT_TRUE(other->isVisible()) << to.place;
            other->close();
        }
        typeIn(window, Qt::Key_F1);
        desktop::HelpWindow* help = viewer.window();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(shownPage(help), QString::fromUtf8(from.page));
        EXPECT_EQ(help->browser()->source().fragment(), QString::fromUtf8(from.place));
        help->close();

        typeIn(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}

// What a window covers of the main window's toolbar and grids, in screen pixels.
long long covered(const QRect& window, const desktop::MainWindow& main) {
    long long sum = 0;
    for (const QWidget* part : {static_cast<const QWidget*>(main.gridNumView()),
                                static_cast<const QWidget*>(main.gridDataView()),
                                static_cast<const QWidget*>(main.toolButton(0)->parentWidget())}) {
        const QRect r = QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).intersected(window);
        sum += r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
    }
    return sum;
}

// Each window opens beside the main window where the screen has room, else where it
// covers the least of the toolbar and the grids; moved, it keeps its place for the
// run. Run again on a screen wide enough for both.
TEST(DrawWindowsTest, EachWindowOpensBesideTheMainWindowAndKeepsItsPlace) {
    TestPlatform tp;
    ShownWindow w(tp);
    fillPool(w);
    const QRect screen = w.window.screen()->availableGeometry();
    const QRect main = w.window.frameGeometry();
    for (const DrawWindow& d : kWindows) {
        SCOPED_TRACE(d.place);
        typeIn(&w.window, d.key, kDrawKeys);
        QDialog* window = d.window(w.window);
        ASSERT_NE(window, nullptr);
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(screen.contains(frame));
        const QSize size = frame.size();
        const int gap = 8;
        const bool room = screen.right() - main.right() >= size.width() + gap ||
                          main.left() - screen.left() >= size.width() + gap ||
                          screen.bottom() - main.bottom() >= size.height() + gap ||
                          main.top() - screen.top() >= size.height() + gap;
        // The wide screen is there for the case with room.
        EXPECT_TRUE(room || qEnvironmentVariableIsEmpty("TOMBOLIX_TEST_ROOM"))
            << screen.width() << 'x' << screen.height();
        if (room) {
            EXPECT_FALSE(frame.intersects(main));
        } else {
            // No place on the screen covers less.
            long long least = std::numeric_limits<long long>::max();
            for (int x = screen.left(); x + size.width() <= screen.right() + 1; x += 4)
                for (int y = screen.top(); y + size.height() <= screen.bottom() + 1; y += 4)
                    least = std::min(least, covered(QRect(QPoint(x, y), size), w.window));
            EXPECT_LE(covered(frame, w.window), least);
        }

        const QPoint moved = screen.topLeft() + QPoint(13, 17);
        window->move(moved);
        typeIn(window, Qt::Key_Escape);
        ASSERT_FALSE(window->isVisible());
        typeIn(&w.window, d.key, kDrawKeys);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pos(), moved) << "the place the user gave it";
        window->close();
    }
    // Where there is room for all three, none hides another.
    if (!qEnvironmentVariableIsEmpty("TOMBOLIX_TEST_ROOM")) {
        w.window.hide();
        ShownWindow fresh(tp);
        fillPool(fresh);
        std::vector<QRect> frames;
        for (const DrawWindow& d : kWindows) {
            typeIn(&fresh.window, d.key, kDrawKeys);
            frames.push_back(d.window(fresh.window)->frameGeometry());
        }
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_FALSE(frames[i].intersects(fresh.window.frameGeometry())) << i;
            for (size_t k = i + 1; k < frames.size(); ++k)
                EXPECT_FALSE(frames[i].intersects(frames[k])) << i << " and " << k;
        }
    }
    if (runAgain()) {
        QTemporaryFile config;
        ASSERT_TRUE(config.open());
        config.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2400,
                         "height": 1200, "logicalDpi": 96, "dpr": 1}]})");
        config.close();
        runAgainWith(QStringLiteral("DrawWindowsTest.EachWindowOpensBeside*"),
                     {QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=") + config.fileName(),
                      QStringLiteral("TOMBOLIX_TEST_ROOM=1")});
    }
}

// Go to Line leaves the list and the other windows clear of the line the editor went to.
TEST(DrawWindowsTest, GoToLineMovesTheListOffTheLineTheEditorWentTo) {
    TestPlatform tp;
    ShownWindow w(tp);
    fillPool(w);
    typeIn(&w.window, Qt::Key_I, kDrawKeys);
    desktop::IdenticalWindow* list = w.window.identicalWindow();
    ASSERT_NE(list, nullptr);
    QTreeWidget* groups = list->groupsView();
    ASSERT_EQ(groups->topLevelItemCount(), 1);
    QTreeWidgetItem* line14 = groups->topLevelItem(0)->child(1);
    ASSERT_EQ(line14->text(0), QStringLiteral("Line 14"));

    // The list and the Draw Log laid over the middle of the player grid, where line 14
    // will show.
    typeIn(&w.window, Qt::Key_L, kDrawKeys);
    const QWidget* grid = w.window.gridDataView();
    for (QWidget* window :
         {static_cast<QWidget*>(list), static_cast<QWidget*>(w.window.drawLogWindow())})
        window->move(grid->mapToGlobal(grid->rect().center()) -
                     QPoint(window->width() / 2, window->height() / 2));
    list->activateWindow();
    groups->setCurrentItem(line14);
    QTest::mouseClick(list->goButton(), Qt::LeftButton);
    const QLineEdit* editor = w.window.nameEdit();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text().trimmed(), QStringLiteral("Ann"));
    EXPECT_EQ(w.form.board.rowOf(13), w.form.board.editRow);
    const QRect line(QPoint(grid->mapToGlobal(QPoint()).x(), editor->mapToGlobal(QPoint()).y()),
                     QSize(grid->width(), editor->height()));
    for (const QWidget* window :
         {static_cast<QWidget*>(list), static_cast<QWidget*>(w.window.drawLogWindow())}) {
        EXPECT_FALSE(window->frameGeometry().intersects(line))
            << window->windowTitle().toStdString() << ": line at " << line.y() << ", window from "
            << window->frameGeometry().top() << " to " << window->frameGeometry().bottom();
        EXPECT_TRUE(window->isVisible());
    }
}

// The rows of a list as a view shows them: every cell but those of the last column
// (which takes the room left, its long texts told in full in their tool tips) as
// wide as its text needs, and every header.
void expectReadable(const QAbstractItemView* view, const QHeaderView* header) {
    const QAbstractItemModel* model = view->model();
    const int columns = model->columnCount();
    for (int c = 0; c < columns; ++c)
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
            << "header " << model->headerData(c, Qt::Horizontal).toString().toStdString();
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            for (int c = 0; c + 1 < columns; ++c) {
                const QModelIndex index = model->index(r, c, parent);
                const QRect shown = view->visualRect(index);
                if (shown.isEmpty() || index.data().toString().isEmpty())
                    continue;
                EXPECT_GE(shown.width(), view->sizeHintForIndex(index).width())
                    << index.data().toString().toStdString();
            }
            walk(model->index(r, 0, parent));
        }
    };
    walk(QModelIndex());
}

// The horizontal lines of a grid down one column of pixels: the length of each run
// of the line colours.
std::vector<int> lineThicknesses(desktop::GridView* grid, int x) {
    const QImage image = grid->grab().toImage();
    const QColor lines[] = {QColor(0x70, 0x80, 0x80), QColor(0x60, 0x68, 0x68)};
    const auto isLine = [&](int y) {
        const QColor c = image.pixelColor(x, y);
        return c == lines[0] || c == lines[1];
    };
    std::vector<int> runs;
    for (int y = 0; y < image.height(); ++y) {
        if (!isLine(y))
            continue;
        int end = y;
        while (end < image.height() && isLine(end))
            ++end;
        // A line cut by the grid's foot tells nothing.
        if (end < image.height())
            runs.push_back(end - y);
        y = end;
    }
    return runs;
}

// At any scale: the windows' columns are readable at their first size, and the grids'
// lines are all equally thick. Run again at 1.5 and 2 times the scale.
TEST(DrawWindowsAtScaleTest, EveryColumnReadsAndEveryGridLineIsAsThickAsTheOthers) {
    TestPlatform tp;
    ShownWindow w(tp);
    fillPool(w);
    for (const DrawWindow& d : kWindows)
        typeIn(&w.window, d.key, kDrawKeys);
    ASSERT_NE(w.window.drawLogWindow(), nullptr);
    for (QTreeWidget* list :
         {w.window.nearestWindow()->linesView(), w.window.nearestWindow()->numbersView(),
          w.window.identicalWindow()->groupsView()}) {
        SCOPED_TRACE(list->headerItem()->text(0).toStdString());
        expectReadable(list, list->header());
    }
    const QTableView* log = w.window.drawLogWindow()->logView();
    expectReadable(log, log->horizontalHeader());

    const int thick = std::max(1, int(w.window.devicePixelRatioF() + 0.01));
    for (desktop::GridView* grid : {w.window.gridNumView(), w.window.gridDataView()}) {
        // Down the middle of the second column, in device pixels.
        const int x = int((grid->width() * 0.2) * grid->devicePixelRatioF());
        const std::vector<int> runs = lineThicknesses(grid, x);
        EXPECT_GE(runs.size(), grid == w.window.gridNumView() ? 3u : 24u);
        EXPECT_EQ(std::count(runs.begin(), runs.end(), thick), std::ssize(runs))
            << "at " << w.window.devicePixelRatioF() << "x";
    }
}

TEST(DrawWindowsTest, ColumnsAndGridLinesHoldAtOneAndAHalfAndTwiceTheScale) {
    if (!runAgain())
        return;
    for (const char* scale : {"1.5", "2"})
        runAgainWith(QStringLiteral("DrawWindowsAtScaleTest.*"),
                     {QStringLiteral("QT_SCALE_FACTOR=") + QString::fromLatin1(scale)});
}

} // namespace
} // namespace tbx::test
