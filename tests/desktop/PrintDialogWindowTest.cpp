/*
 * Drives the print dialog, in its print and its spreadsheet form, from the toolbar and File menu
 * of a real main window. PrintWindow starts the form and window over test doubles; tests that need
 * content fill the board with players, and those that need output paths then give the game a name
 * and a path. Clicks and keys go through the widgets, and the outcome is read from the dialog, the
 * recording doubles or the files written. One test swaps in the real printer surface and reads the
 * resulting PDF back as text.
 */
#include "support/BoardSetup.h"
#include "support/Doubles.h"

#include "app/FrmTombolix.h"
#include "desktop/MainWindow.h"
#include "desktop/PrintDialog.h"
#include "desktop/PrintProgress.h"
#include "desktop/QtPrinterSurface.h"
#include "desktop/Twips.h"
#include "platform/Workbook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <string>

namespace tbx::test {
namespace {

// The real window over the doubles, or over a platform whose printer is `printer`.
struct PrintWindow {
    // Runs the start of the program in order: load, first render, show, activate. Ticking Timer2
    // by hand until the form switches it off finishes the timed part of the start without waiting
    // for the clock.
    explicit PrintWindow(const Platform& platform) : form(platform), window(form) {
        form.onLoad();
        window.render();
        window.show();
        window.activateWindow();
        form.onActivate();
        while (form.Timer2.enabled)
            form.onTimer2Tick();
        window.render();
        QApplication::processEvents();
    }
    desktop::PrintDialog* dialog() const { return window.printDialog(); }
    // Events posted by the click, such as focus changes and repaints, are handled before the
    // caller looks at the result.
    void click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Players "P1" to "Pn" with the picks 1 to 10, written straight into the board.
    void players(int n) {
        Board& b = form.board;
        // Only adds rows; a board that already has more than `n` keeps them, and the rows past `n`
        // are not touched.
        while (b.GridData.rows() < n)
            form.gameShape.addRow(AddRowMode::AtEnd);
        // Rows count from 0 and names from 1, so row 0 holds " P1", with the leading space that
        // name cells carry. Picks start in column 2, which gets 1, and column 11 gets 10.
        for (int r = 0; r < n; ++r) {
            test::putCell(b, r, 1, QStringLiteral(" P%1").arg(r + 1));
            for (int c = 2; c < b.GridData.cols(); ++c)
                test::putCell(b, r, c, QString::number(c - 1));
        }
        // The editor on the first line shows its name, so a command's commit keeps it.
        form.editors.refreshCellEditor();
        window.render();
    }
    // The game as if saved as "Pool" beside the program; returns its per-game folder.
    QString save(const TestPlatform& tp) {
        // Sets just the name, title and path in memory and writes no file. Output paths follow
        // from these, so "/Pool.tbx" in the program folder gives the folder "/Pool" beside it.
        Board& b = form.board;
        b.game().name = QStringLiteral("Pool");
        b.game().title = QStringLiteral("POOL NIGHT");
        form.document.path = tp.programFolder() + QStringLiteral("/Pool.tbx");
        window.render();
        return tp.programFolder() + QStringLiteral("/Pool");
    }
    // Declared before the window because members are built in this order and the window is
    // constructed from the form; destruction runs the other way round.
    FrmTombolix form;
    desktop::MainWindow window;
};

// Follows one dialog through opening by both routes, correcting what is typed, refusing a bad
// range, and closing by Escape and by the close box.
TEST(PrintDialogWindowTest, OpensFromTheToolbarAndTheFileMenuChecksTheRangeAndCloses) {
    TestPlatform tp;
    PrintWindow w(tp.platform());
    desktop::PrintDialog* d = w.dialog();

    // Toolbar button 4, then the File menu's Print... item.
    tp.dialogs.menuChoices.push_back(PopupChoice{QStringLiteral("MnuFiles"), FilesPrint});
    for (QToolButton* opener :
         {w.window.toolButton(ToolPrint), w.window.toolButton(ToolFileMenu)}) {
        w.click(opener);
        ASSERT_TRUE(d->isVisible());
        // Passes when either the window or the form is disabled, which is enough to keep the user
        // out while the dialog is open.
        EXPECT_FALSE(w.window.isEnabled() && w.form.enabled);
        EXPECT_EQ(d->windowTitle(), QStringLiteral(" Tombolix Print"));
        EXPECT_EQ(d->statusLine()->text(), QStringLiteral("Recording Printer"));
        // Printing to a file needs a place beside the saved game, and this game has no path yet.
        // The print-to-file test finds the button enabled after save().
        EXPECT_FALSE(d->button(PrintButtonFile)->isEnabled());
        QTest::keyClick(d, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(w.form.enabled);
    }

    w.click(w.window.toolButton(ToolPrint));
    // Letters do not go into the copies box; a leading zero goes on leaving it.
    d->copiesBox()->setFocus();
    QApplication::processEvents();
    // The "a" is dropped and the "0" arrives. Two backspaces then empty the box, so that "07" is
    // the whole text afterwards.
    QTest::keyClicks(d->copiesBox(), QStringLiteral("a0"));
    QTest::keyClick(d->copiesBox(), Qt::Key_Backspace);
    QTest::keyClick(d->copiesBox(), Qt::Key_Backspace);
    QTest::keyClicks(d->copiesBox(), QStringLiteral("07"));
    EXPECT_EQ(d->copiesBox()->text(), QStringLiteral("07"));
    // Clicking the option moves the focus out of the copies box, which turns "07" into "7", and
    // also enables the From and To boxes.
    w.click(d->rangeOption(RangeRows));
    EXPECT_EQ(d->copiesBox()->text(), QStringLiteral("7"));
    ASSERT_TRUE(d->rangeBox(0)->isEnabled());
    d->rangeBox(0)->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(d->rangeBox(0), QStringLiteral("30"));
    d->rangeBox(1)->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(d->rangeBox(1), QStringLiteral("20"));
    // The boxes accept a reversed range while it is being typed; the order is first checked when
    // Print is pressed.
    EXPECT_EQ(d->rangeBox(0)->text() + QLatin1Char('/') + d->rangeBox(1)->text(),
              QStringLiteral("30/20"));
    // 30 is greater than 20, so Print must stop before anything reaches the printer, beep once and
    // send the focus back to From for correction.
    w.click(d->button(PrintButtonPrint));
    EXPECT_EQ(d->statusLine()->text(),
              QStringLiteral("'From' value cannot be greater than the 'To' value"));
    EXPECT_TRUE(d->rangeBox(0)->hasFocus());
    EXPECT_EQ(tp.sound.beeps, 1);
    EXPECT_TRUE(tp.printer.ops.empty());

    // Unchecking the grid is remembered; F1 opens the printing help.
    w.click(d->gridBox());
    // The setting is stored at the click, while the dialog is still open, and does not depend on a
    // print being carried out.
    EXPECT_EQ(tp.settings.values[QStringLiteral("PPG")], QStringLiteral("0"));
    // The key goes to a box inside the dialog, so help has to open from wherever the focus is.
    QTest::keyClick(d->rangeBox(0), Qt::Key_F1);
    EXPECT_EQ(tp.help.shown, QStringList{tp.programFolder() + QStringLiteral("/help/printing")});

    // The close box closes it too.
    d->close();
    QApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(w.form.enabled);
    // The keyboard must end up back in the name editor, so typing can go on where it was.
    EXPECT_TRUE(w.window.nameEdit()->hasFocus());
}

// The dialog opens over the toolbar of the window where the window is now, after the
// user has moved it.
TEST(PrintDialogWindowTest, OpensOverTheToolbarWhereverTheWindowWasMoved) {
    TestPlatform tp;
    PrintWindow w(tp.platform());
    w.players(3);
    w.save(tp);
    desktop::PrintDialog* d = w.dialog();
    struct Case {
        const char* name;
        int tool;
        int offset; // twips from the toolbar's left edge
    };
    for (const Case& c :
         {Case{"print", ToolPrint, 1240}, Case{"spreadsheet", ToolSpreadsheet, 1600}}) {
        // Three places, so a position computed from the screen's corner or remembered from the
        // first opening fails on a later round.
        for (const QPoint& to : {QPoint(40, 30), QPoint(230, 170), QPoint(5, 90)}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(to.x()) + "," +
                         std::to_string(to.y()));
            w.window.move(to);
            QApplication::processEvents();
            // The expected position is worked out from `to`, so a window that did not land there
            // would make the check below meaningless.
            ASSERT_EQ(w.window.pos(), to);
            w.click(w.window.toolButton(c.tool));
            ASSERT_TRUE(d->isVisible());
            // The toolbar's place is in twips relative to the window. The offset is added before
            // the conversion to pixels, so rounding happens once for each coordinate, and the
            // window's own position is already in pixels.
            const Rect& bar = w.form.FrmTool.rect;
            EXPECT_EQ(d->pos(),
                      to + QPoint(desktop::px(bar.left + c.offset), desktop::px(bar.top + 950)));
            QTest::keyClick(d, Qt::Key_Escape);
            QApplication::processEvents();
            ASSERT_FALSE(d->isVisible());
        }
    }
}

// Every caption shows in full inside the dialog and clear of the box it names.
TEST(PrintDialogWindowTest, EveryCaptionShowsInFull) {
    TestPlatform tp;
    PrintWindow w(tp.platform());
    w.click(w.window.toolButton(ToolPrint));
    desktop::PrintDialog* d = w.dialog();
    ASSERT_TRUE(d->isVisible());
    const QRect inside = d->rect();
    int captions = 0;
    for (QWidget* c : d->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(c))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(c))
            text = button->text();
        // Controls of the spreadsheet form are hidden here, and boxes without text have no caption
        // to measure.
        if (text.isEmpty() || !c->isVisible())
            continue;
        ++captions;
        SCOPED_TRACE(text.toStdString());
        // A push button's size hint has a style minimum; its text needs less.
        const int needed =
            qobject_cast<QPushButton*>(c)
                ? c->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + 8
                : c->sizeHint().width();
        EXPECT_GE(c->width(), needed) << "the caption is cut";
        // Positions are mapped to the dialog because a child may sit inside another container,
        // where its own coordinates start elsewhere.
        EXPECT_TRUE(inside.contains(QRect(c->mapTo(d, QPoint(0, 0)), c->size())))
            << "the caption reaches out of the dialog";
        // A label's buddy is the box its access key leads to, so the pair is found without naming
        // the boxes.
        if (auto* label = qobject_cast<QLabel*>(c); label && label->buddy()) {
            const QRect box(label->buddy()->mapTo(d, QPoint(0, 0)), label->buddy()->size());
            EXPECT_FALSE(QRect(c->mapTo(d, QPoint(0, 0)), c->size()).intersects(box))
                << "the caption covers its box";
        }
    }
    // Status line, From, To, Copies, both options, both check boxes, four buttons.
    EXPECT_EQ(captions, 12);
}

// Takes a report of 60 players through the printer surface the desktop uses, which writes a PDF
// here, and reads it back as text to check pages and order.
TEST(PrintDialogWindowTest, PrintWritesTheReportThroughTheRealPrinterSurface) {
    TestPlatform tp;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("pool.pdf"));
    desktop::QtPrinterSurface printer(pdf);
    const Platform platform = tp.platform(printer);
    PrintWindow w(platform);
    w.players(60);
    w.click(w.window.toolButton(ToolPrint));
    desktop::PrintDialog* d = w.dialog();
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->statusLine()->text(), QStringLiteral("PDF file"));
    w.click(d->button(PrintButtonPrint));
    // A message box would be the sign of a failed print; adding its text as a failure shows the
    // reason in the test's output.
    for (const MessageCall& m : tp.dialogs.messages)
        ADD_FAILURE() << m.text.toStdString();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(w.form.enabled);
    EXPECT_TRUE(tp.dialogs.messages.empty());

    QProcess text;
    // "-layout" keeps the text placed as on the page, and the last "-" sends it to standard
    // output. The external program pdftotext must be installed, since a program that cannot start
    // makes the wait below fail.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString report = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext ends a page with a form feed, character 12, so two of them mean two pages.
    EXPECT_EQ(report.count(QChar(12)), 2) << "two pages";
    EXPECT_TRUE(report.contains(QStringLiteral("Page 1 of 2")));
    EXPECT_TRUE(report.contains(QStringLiteral("Page 2 of 2")));
    EXPECT_TRUE(report.contains(QRegularExpression(QStringLiteral("60\\s+Players"))));
    qsizetype last = -1;
    // Line 1 holds the name editor, whose text the Print command commits first.
    for (int i = 2; i <= 60; ++i) {
        // The word boundaries keep P2 from matching inside P20. A name not found gives -1, which
        // is never greater than `last`, so the one check covers both a lost player and a wrong
        // order.
        const qsizetype at = report.indexOf(QRegularExpression(QStringLiteral("\\bP%1\\b").arg(i)));
        ASSERT_GT(at, last) << "P" << i << " in game order";
        last = at;
    }
}

// Opens the spreadsheet form by both routes, cancels a first run, completes a second and opens its
// result.
TEST(PrintDialogWindowTest,
     SpreadsheetOpensFromTheToolbarAndTheFileMenuAndCreateWritesTheWorkbook) {
    TestPlatform tp;
    PrintWindow w(tp.platform());
    w.players(3);
    const QString workbook = w.save(tp) + QStringLiteral("/Pool.xlsx");
    desktop::PrintDialog* d = w.dialog();

    tp.dialogs.menuChoices.push_back(PopupChoice{QStringLiteral("MnuFiles"), FilesSpreadsheet});
    for (QToolButton* opener :
         {w.window.toolButton(ToolSpreadsheet), w.window.toolButton(ToolFileMenu)}) {
        w.click(opener);
        ASSERT_TRUE(d->isVisible());
        EXPECT_FALSE(w.form.enabled);
        EXPECT_EQ(d->windowTitle(), QStringLiteral(" Tombolix Spreadsheet"));
        EXPECT_EQ(d->statusLine()->text(), sheet::writerName());
        EXPECT_TRUE(d->spreadButton(SpreadButtonCreate)->isVisible());
        // View has nothing to open until a workbook has been created, so it starts disabled and is
        // checked again after the cancelled run.
        EXPECT_FALSE(d->spreadButton(SpreadButtonView)->isEnabled());
        // Both forms share one dialog, so the controls of the print form must be hidden here,
        // while the comments box belongs to both.
        EXPECT_FALSE(d->button(PrintButtonPrint)->isVisible());
        EXPECT_FALSE(d->button(PrintButtonFile)->isVisible());
        EXPECT_FALSE(d->copiesBox()->isVisible());
        EXPECT_TRUE(d->button(PrintButtonComments)->isVisible());
        QTest::keyClick(d, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(w.form.enabled);
    }

    // Create, then Cancel through the button while it runs: nothing is written.
    w.click(w.window.toolButton(ToolSpreadsheet));
    QString runningCaption;
    bool barShown = false;
    // This hook runs while Create is at work and waiting on the event loop, which is the one
    // moment when the running state can be seen and Cancel pressed.
    tp.eventLoop.duringWait = [&] {
        w.window.render();
        // Once seen, the bar counts as shown, even if a later wait finds it hidden again.
        barShown = barShown || d->progress()->isVisible();
        // The empty caption marks the first wait. The caption is read before the click, since the
        // button is Cancel during a run and Close otherwise, and later waits do not click again.
        if (runningCaption.isEmpty()) {
            runningCaption = d->button(PrintButtonClose)->text();
            QTest::mouseClick(d->button(PrintButtonClose), Qt::LeftButton);
        }
    };
    w.click(d->spreadButton(SpreadButtonCreate));
    EXPECT_EQ(runningCaption, QStringLiteral("&Cancel"));
    EXPECT_TRUE(barShown);
    // A cancelled run must leave no partial workbook behind, and the dialog stays open for another
    // try.
    EXPECT_FALSE(QFileInfo::exists(workbook));
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->spreadButton(SpreadButtonView)->isEnabled());

    // Create again to its end; View then opens the workbook.
    tp.eventLoop.duringWait = {};
    // With the hook removed nothing presses Cancel, so this run goes through to the end.
    w.click(d->spreadButton(SpreadButtonCreate));
    for (const MessageCall& m : tp.dialogs.messages)
        ADD_FAILURE() << m.text.toStdString();
    QFile file(workbook);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("PK")) << "a workbook is a zip archive";
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->progress()->isVisible());
    EXPECT_EQ(d->statusLine()->text(), sheet::writerName());
    ASSERT_TRUE(d->spreadButton(SpreadButtonView)->isEnabled());
    // The focus moves to View, so Enter or Space opens the new workbook at once.
    EXPECT_TRUE(d->spreadButton(SpreadButtonView)->hasFocus());
    w.click(d->spreadButton(SpreadButtonView));
    EXPECT_EQ(tp.shell.opened, QStringList{workbook});
    w.click(d->button(PrintButtonClose));
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(w.form.enabled);
}

// The text report goes into the per-game folder under the game's name, is handed to the shell to
// be opened, and the dialog closes by itself.
TEST(PrintDialogWindowTest, PrintToFileWritesTheTextReportAndCloses) {
    TestPlatform tp;
    PrintWindow w(tp.platform());
    w.players(3);
    const QString report = w.save(tp) + QStringLiteral("/Pool Report.txt");
    w.click(w.window.toolButton(ToolPrint));
    desktop::PrintDialog* d = w.dialog();
    ASSERT_TRUE(d->isVisible());
    // Enabled here because save() has given the game a path to derive the report's place from.
    ASSERT_TRUE(d->button(PrintButtonFile)->isEnabled());
    w.click(d->button(PrintButtonFile));
    for (const MessageCall& m : tp.dialogs.messages)
        ADD_FAILURE() << m.text.toStdString();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(w.form.enabled);
    EXPECT_EQ(tp.shell.opened, QStringList{report});
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("POOL NIGHT")));
    EXPECT_TRUE(text.contains(QStringLiteral("3  Players")));
    // The last of the three players, so the list was written to its end, with the grid's leading
    // space gone from the name.
    EXPECT_TRUE(text.contains(QStringLiteral("  3.-(0)P3 ")));
}

// The letter after "&" in a caption, lower case; none for a caption without one.
QChar accessKey(const QString& caption) {
    // Stops one short of the end, so a lone "&" as the last character gives no key. "Cr&eate"
    // gives 'e'.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toLower();
        // "&&" stands for a printed ampersand, so its second half is skipped as well; otherwise "A
        // && B" would seem to have a key.
        ++i;
    }
    return {};
}

// Each form of the dialog gives every control it shows an access key of its own; Alt+E
// creates the workbook.
TEST(PrintDialogWindowTest, EveryAccessKeyOfEachFormIsItsOwnAndAltECreatesTheWorkbook) {
    TestPlatform tp;
    PrintWindow w(tp.platform());
    w.players(3);
    const QString workbook = w.save(tp) + QStringLiteral("/Pool.xlsx");
    desktop::PrintDialog* d = w.dialog();
    for (int tool : {ToolPrint, ToolSpreadsheet}) {
        SCOPED_TRACE(tool);
        w.click(w.window.toolButton(tool));
        ASSERT_TRUE(d->isVisible());
        std::map<QChar, QString> keys;
        for (const QWidget* child : d->findChildren<QWidget*>()) {
            // Asks whether the control would show within the dialog, so those hidden in the
            // current form do not count and the two forms may reuse a letter.
            if (!child->isVisibleTo(d))
                continue;
            QString caption;
            if (const auto* button = qobject_cast<const QAbstractButton*>(child))
                caption = button->text();
            else if (const auto* label = qobject_cast<const QLabel*>(child);
                     label && label->buddy())
                caption = label->text();
            const QChar key = accessKey(caption);
            if (key.isNull())
                continue;
            // emplace keeps the first entry when the key is taken, so `at` names the caption that
            // already holds the letter and the message can show both.
            const auto [at, fresh] = keys.emplace(key, caption);
            EXPECT_TRUE(fresh) << caption.toStdString() << " and " << at->second.toStdString()
                               << " share Alt+" << QString(key).toStdString();
        }
        // A lower bound, so the loop cannot pass because it found hardly any access keys.
        EXPECT_GE(keys.size(), 8u);
        if (tool == ToolSpreadsheet) {
            EXPECT_EQ(d->spreadButton(SpreadButtonCreate)->text(), QStringLiteral("Cr&eate"));
            d->activateWindow();
            // Qt delivers access keys as shortcuts of the active window, so the key must wait
            // until the dialog really is that window.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == d; }));
            // An access key clicks its button as the mouse would, after a moment.
            QTest::keyClick(d, Qt::Key_E, Qt::AltModifier);
            // The button's click comes a moment after the key, so the workbook is waited for
            // instead of checked at once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(workbook); }));
        }
        QTest::keyClick(d, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(d->isVisible());
    }
}

} // namespace
} // namespace tbx::test
