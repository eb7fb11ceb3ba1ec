#include "ShownWindow.h"

#include "desktop/ImportPreviewDialog.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace tbx::test {
namespace {

QStringList rows(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

// Chooses Import Players... from the File menu button with `path` in the file dialog,
// and runs `inPreview` on the preview once it is open. The preview is closed after it
// in any case, so a failing check cannot leave the test waiting.
void importWithPreview(TestPlatform& tp, ShownWindow& w, const QString& path,
                       const std::function<void(desktop::ImportPreviewDialog*)>& inPreview) {
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuPlayersCsv"), PlayersCsvImport}};
    tp.dialogs.fileChoices = {path};
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog =
            qobject_cast<desktop::ImportPreviewDialog*>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog)
            inPreview(dialog);
        if (QWidget* still = QApplication::activeModalWidget())
            still->close();
    });
    QTest::mouseClick(w.window.toolButton(ToolFileMenu), Qt::LeftButton);
    EXPECT_TRUE(shown) << "no preview";
}

TEST(PlayersCsvWindowTest, ImportShowsThePreviewAndImportsOnlyWhenNothingIsRefused) {
    TestPlatform tp;
    ShownWindow w(tp);
    QTemporaryDir folder;
    const QString refusing =
        writeFile(folder, QStringLiteral("refusing.csv"), "Ann,3,8\nBob,3,99\n<b>Cy</b>,4\n");
    importWithPreview(tp, w, refusing, [](desktop::ImportPreviewDialog* d) {
        EXPECT_FALSE(d->importButton()->isEnabled());
        EXPECT_EQ(rows(d->refusedView()), QStringList({"2|99 is above the highest number 54"}));
        EXPECT_EQ(rows(d->incomingView()), QStringList({"1|1|Ann|3 8", "3|2|<b>Cy</b>|4"}));
        EXPECT_EQ(d->summaryLabel()->textFormat(), Qt::PlainText);
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(w.form.board.playerCount(), 0);

    const QString good =
        writeFile(folder, QStringLiteral("good.csv"), "Name,Pick 1,Pick 2\nAnn,3,8\nBob,4\n");
    importWithPreview(tp, w, good, [](desktop::ImportPreviewDialog* d) {
        EXPECT_TRUE(d->importButton()->isEnabled());
        EXPECT_TRUE(d->refusedView()->isHidden());
        EXPECT_EQ(d->summaryLabel()->text(), "2 players from good.csv go into lines 1 to 2. "
                                             "Line 1 is the header row and is left out.");
        // Enter takes the default button.
        QTest::keyClick(d, Qt::Key_Return);
    });
    w.window.render();
    EXPECT_EQ(w.form.board.playerCount(), 2);
    EXPECT_EQ(w.form.board.GridData.textMatrix(1, 1), " Bob");
    EXPECT_TRUE(w.form.board.gameDirty);
    EXPECT_TRUE(w.window.nameEdit()->isVisible());
}

TEST(PlayersCsvWindowTest, ExportWritesTheFileChosen) {
    TestPlatform tp;
    ShownWindow w(tp);
    w.form.board.lineAt(0).name = QStringLiteral("Ann");
    w.form.board.paintRow(0);
    w.form.editors.refreshCellEditor();
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("players.csv"));
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuPlayersCsv"), PlayersCsvExport}};
    tp.dialogs.fileChoices = {out};
    QTest::mouseClick(w.window.toolButton(ToolFileMenu), Qt::LeftButton);
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.contains("\r\n\"Ann\",,,,,,,,,,,0\r\n")) << bytes.toStdString();
}

} // namespace
} // namespace tbx::test
