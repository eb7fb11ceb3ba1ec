#include "support/Doubles.h"

#include "app/FrmTombolix.h"
#include "desktop/MainWindow.h"
#include "desktop/PrintDialog.h"
#include "desktop/QtPrinterSurface.h"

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

namespace tbx::test {
namespace {

// The real window over the doubles, or over a platform whose printer is `printer`.
struct PrintWindow {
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
    void click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Players "P1" to "Pn" with the picks 1 to 10, written straight into the board.
    void players(int n) {
        Board& b = form.board;
        while (b.GridData.rows() < n)
            form.gameShape.addRow(AddRowMode::AtEnd);
        for (int r = 0; r < n; ++r) {
            b.GridData.setTextMatrix(r, 1, QStringLiteral(" P%1").arg(r + 1));
            for (int c = 2; c < b.GridData.cols(); ++c)
                b.GridData.setTextMatrix(r, c, QString::number(c - 1));
        }
        b.playerCountText = QString::number(n) + QStringLiteral("  Players");
        // The editor on the first line shows its name, so a command's commit keeps it.
        form.editors.refreshCellEditor();
        window.render();
    }
    FrmTombolix form;
    desktop::MainWindow window;
};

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
        EXPECT_FALSE(w.window.isEnabled() && w.form.enabled);
        EXPECT_EQ(d->windowTitle(), QStringLiteral(" Tombolix Print"));
        EXPECT_EQ(d->statusLine()->text(), QStringLiteral("Recording Printer"));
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
    QTest::keyClicks(d->copiesBox(), QStringLiteral("a0"));
    QTest::keyClick(d->copiesBox(), Qt::Key_Backspace);
    QTest::keyClick(d->copiesBox(), Qt::Key_Backspace);
    QTest::keyClicks(d->copiesBox(), QStringLiteral("07"));
    EXPECT_EQ(d->copiesBox()->text(), QStringLiteral("07"));
    w.click(d->rangeOption(RangeRows));
    EXPECT_EQ(d->copiesBox()->text(), QStringLiteral("7"));
    ASSERT_TRUE(d->rangeBox(0)->isEnabled());
    d->rangeBox(0)->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(d->rangeBox(0), QStringLiteral("30"));
    d->rangeBox(1)->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(d->rangeBox(1), QStringLiteral("20"));
    EXPECT_EQ(d->rangeBox(0)->text() + QLatin1Char('/') + d->rangeBox(1)->text(),
              QStringLiteral("30/20"));
    w.click(d->button(PrintButtonPrint));
    EXPECT_EQ(d->statusLine()->text(),
              QStringLiteral("'From' value cannot be greater than the 'To' value"));
    EXPECT_TRUE(d->rangeBox(0)->hasFocus());
    EXPECT_EQ(tp.sound.beeps, 1);
    EXPECT_TRUE(tp.printer.ops.empty());

    // Unchecking the grid is remembered; F1 opens the printing help.
    w.click(d->gridBox());
    EXPECT_EQ(tp.settings.values[QStringLiteral("PPG")], QStringLiteral("0"));
    QTest::keyClick(d->rangeBox(0), Qt::Key_F1);
    EXPECT_EQ(tp.help.shown, QStringList{tp.programFolder() + QStringLiteral("/help/printing")});

    // The close box closes it too.
    d->close();
    QApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(w.form.enabled);
    EXPECT_TRUE(w.window.nameEdit()->hasFocus());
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
        EXPECT_TRUE(inside.contains(QRect(c->mapTo(d, QPoint(0, 0)), c->size())))
            << "the caption reaches out of the dialog";
        if (auto* label = qobject_cast<QLabel*>(c); label && label->buddy()) {
            const QRect box(label->buddy()->mapTo(d, QPoint(0, 0)), label->buddy()->size());
            EXPECT_FALSE(QRect(c->mapTo(d, QPoint(0, 0)), c->size()).intersects(box))
                << "the caption covers its box";
        }
    }
    // Status line, From, To, Copies, both options, both check boxes, four buttons.
    EXPECT_EQ(captions, 12);
}

TEST(PrintDialogWindowTest, PrintWritesTheReportThroughTheRealPrinterSurface) {
    TestPlatform tp;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("pool.pdf"));
    desktop::QtPrinterSurface printer(pdf);
    const Platform base = tp.platform();
    const Platform platform{base.dialogs,    base.eventLoop, base.clock, base.random,
                            base.settings,   base.files,     base.shell, base.sound,
                            base.screen,     base.help,      printer,    base.programFolder,
                            base.commandLine};
    PrintWindow w(platform);
    w.players(60);
    w.click(w.window.toolButton(ToolPrint));
    desktop::PrintDialog* d = w.dialog();
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->statusLine()->text(), QStringLiteral("PDF file"));
    w.click(d->button(PrintButtonPrint));
    for (const MessageCall& m : tp.dialogs.messages)
        ADD_FAILURE() << m.text.toStdString();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(w.form.enabled);
    EXPECT_TRUE(tp.dialogs.messages.empty());

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString report = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(report.count(QChar(12)), 2) << "two pages";
    EXPECT_TRUE(report.contains(QStringLiteral("Page 1 of 2")));
    EXPECT_TRUE(report.contains(QStringLiteral("Page 2 of 2")));
    EXPECT_TRUE(report.contains(QRegularExpression(QStringLiteral("60\\s+Players"))));
    qsizetype last = -1;
    // Line 1 holds the name editor, whose text the Print command commits first.
    for (int i = 2; i <= 60; ++i) {
        const qsizetype at = report.indexOf(QRegularExpression(QStringLiteral("\\bP%1\\b").arg(i)));
        ASSERT_GT(at, last) << "P" << i << " in game order";
        last = at;
    }
}

} // namespace
} // namespace tbx::test
