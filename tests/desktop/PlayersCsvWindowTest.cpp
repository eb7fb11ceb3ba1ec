/*
 * Tests player lists coming into the board from CSV and going out as CSV or a workbook, by
 * clicking the File menu button of a shown window. The scripted dialogs answer the popup menu and,
 * except in the last test, the file dialog, so their choices are queued before the click. A dialog
 * that really opens runs inside that click, so a timer started beforehand has to drive it. Results
 * are then read from the board, from the preview's lists or from the bytes of the written file.
 */
#include "ShownWindow.h"

#include "desktop/ImportPreviewDialog.h"
#include "desktop/QtDialogs.h"
#include "game/PlayersCsv.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>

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

// Flattens a list to one string per top-level row with its cells joined by "|", so a whole view
// compares in one check and a failure prints readable rows, such as "1|1|Ann|3 8".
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

// The bytes reach the disk when the local QFile is destroyed on return, so the file is complete by
// the time the caller has the path.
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
    // Queued before the click because the click does not return while the modal preview is open;
    // the zero timer fires inside the preview's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog =
            qobject_cast<desktop::ImportPreviewDialog*>(QApplication::activeModalWidget());
        // Stays false when the active modal widget is of another type or there is none, which the
        // check after the click reports.
        shown = dialog != nullptr;
        if (dialog)
            inPreview(dialog);
        // Asked afresh instead of using `dialog`, because `inPreview` normally closes the preview
        // itself with Cancel or Enter.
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
        EXPECT_EQ(rows(d->refusedView()), QStringList({"2|\"99\" is not a pick from 1 to 54"}));
        EXPECT_EQ(rows(d->incomingView()), QStringList({"1|1|Ann|3 8", "3|2|<b>Cy</b>|4"}));
        // A label left on automatic format would render text that looks like markup; plain text
        // shows it literally.
        EXPECT_EQ(d->summaryLabel()->textFormat(), Qt::PlainText);
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    // Cancel must leave the board without the two rows that were acceptable.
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
    // Grid rows count from 0, so row 1 is the second player. The name cell holds the name with a
    // space in front.
    EXPECT_EQ(w.form.board.GridData.textMatrix(1, 1), " Bob");
    EXPECT_TRUE(w.form.document.dirty);
    EXPECT_TRUE(w.window.nameEdit()->isVisible());
}

TEST(PlayersCsvWindowTest, ExportWritesTheFileChosen) {
    TestPlatform tp;
    ShownWindow w(tp);
    // The name goes straight into the board's data, so the grid row has to be repainted and the
    // cell editor refreshed by hand. An editor still showing the old text would put it back when
    // the export command commits it.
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
    // The name is quoted, the picks not yet chosen are empty fields, and the last field is 0. The
    // leading line break shows that the row is not the first line of the file.
    EXPECT_TRUE(bytes.contains("\r\n\"Ann\",,,,,,,,,,,0\r\n")) << bytes.toStdString();
}

// Rows that look like players and are none, told in the preview: numbered column
// titles are the header, a name with something invisible in front is refused, and so
// is a row written with the other separator.
TEST(PlayersCsvWindowTest, ThePreviewTellsRowsThatAreNoPlayers) {
    TestPlatform tp;
    ShownWindow w(tp);
    QTemporaryDir folder;
    const QString file = writeFile(folder, QStringLiteral("players.csv"),
                                   "Player,1,2,3\r\n\xef\xbb\xbf+Ann,5\r\nBob;3;4\r\n"
                                   "\"Cy;1\",2\r\nDi,1.5\r\n");
    importWithPreview(tp, w, file, [](desktop::ImportPreviewDialog* d) {
        EXPECT_FALSE(d->importButton()->isEnabled());
        EXPECT_EQ(rows(d->refusedView()),
                  QStringList({"2|the name begins with an invisible character (U+FEFF)",
                               "3|the name \"Bob;3;4\" holds numbers after \";\", but the fields "
                               "of this file are separated by \",\"",
                               "5|\"1.5\" is not a pick from 1 to 54"}));
        EXPECT_EQ(rows(d->incomingView()), QStringList({"4|1|Cy;1|2"}));
        EXPECT_TRUE(d->summaryLabel()->text().endsWith("Line 1 is the header row and is left out."))
            << d->summaryLabel()->text().toStdString();
    });
    EXPECT_EQ(w.form.board.playerCount(), 0);
}

// A name pasted with a byte-order mark in front is stored from its first visible
// character, and goes out with the formula guard that character calls for.
TEST(PlayersCsvWindowTest, APastedNameLosesWhatHidesItsStart) {
    TestPlatform tp;
    ShownWindow w(tp);
    QLineEdit* name = w.window.nameEdit();
    // The paste and the Return go to the name editor of the first line, so the rest of the test
    // depends on it having the focus.
    ASSERT_TRUE(name->hasFocus());
    // Two invisible characters in a row, U+FEFF and U+200B, so stripping just one would leave the
    // start of the name hidden.
    QGuiApplication::clipboard()->setText(QStringLiteral("\ufeff\u200b+Ann"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(w.form.board.lineAt(0).name, "+Ann");

    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("players.csv"));
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuPlayersCsv"), PlayersCsvExport}};
    tp.dialogs.fileChoices = {out};
    QTest::mouseClick(w.window.toolButton(ToolFileMenu), Qt::LeftButton);
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // A spreadsheet would take text starting with "+" for a formula, so the export puts an
    // apostrophe before it inside the quotes.
    EXPECT_TRUE(bytes.contains("\r\n\"'+Ann\",")) << bytes.toStdString();
    // Reading the exported bytes back must take the apostrophe off again, or a name would change
    // with each round trip.
    const PlayersImport back = readPlayersCsv(bytes, w.form.board.game());
    ASSERT_EQ(back.players.size(), 1u);
    EXPECT_EQ(back.players[0].name, "+Ann");
}

// The real file dialogs of the desktop, the rest scripted.
class QtFileDialogs final : public Dialogs {
public:
    // Holds a reference, so the scripted dialogs have to outlive this object.
    explicit QtFileDialogs(ScriptedDialogs& scripted) : m_scripted(scripted) {}
    MsgResult messageBox(const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) override {
        return m_scripted.messageBox(text, title, icon, buttons);
    }
    std::optional<PopupChoice> popupMenu(const PopupMenu& menu, int x, int y) override {
        return m_scripted.popupMenu(menu, x, y);
    }
    std::optional<QString> openFileDialog(const FileDialogRequest& request) override {
        return qt.openFileDialog(request);
    }
    std::optional<QString> saveFileDialog(const FileDialogRequest& request) override {
        return qt.saveFileDialog(request);
    }
    // Public because its owner can be set only once the window exists, and the window is built on
    // a platform that already refers to these dialogs.
    desktop::QtDialogs qt;

private:
    ScriptedDialogs& m_scripted;
};

// Export Players... offers CSV and the workbook; choosing the workbook's type in the
// dialog renames the file, and the workbook is what is written.
TEST(PlayersCsvWindowTest, ExportWritesTheTypeChosenInTheDialog) {
    TestPlatform tp;
    QtFileDialogs dialogs(tp.dialogs);
    const Platform base = tp.platform();
    // The same platform as `base`, with the dialogs as the one member replaced.
    ShownWindow w(Platform{dialogs, base.eventLoop, base.clock, base.random, base.settings,
                           base.files, base.shell, base.sound, base.screen, base.help, base.printer,
                           base.programFolder, base.commandLine, base.executablePath,
                           base.dataFolder, base.userDataFolder});
    dialogs.qt.owner = &w.window;
    w.form.board.lineAt(0).name = QStringLiteral("0042");
    w.form.board.paintRow(0);
    w.form.editors.refreshCellEditor();

    QStringList seen;
    bool chosen = false;
    QTimer look;
    look.setInterval(20);
    // The click below blocks inside the file dialog, so this poll works the dialog from within its
    // event loop. Looks that come before the dialog is up do nothing.
    QObject::connect(&look, &QTimer::timeout, [&] {
        QFileDialog* dialog = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(top); d && d->isVisible())
                dialog = d;
        }
        if (!dialog)
            return;
        // These are the object names inside Qt's own widget dialog. If they are not found, the
        // dialog is rejected so that the blocked click can return and the test can fail instead of
        // hanging.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (!types || !name || !buttons) {
            ADD_FAILURE() << "not the dialog expected";
            dialog->reject();
            return;
        }
        // The type is chosen once, while later looks just press Save again; a second Down would
        // move on to "All Files".
        if (!chosen) {
            seen << dialog->nameFilters().join(QLatin1Char(';')) << name->text();
            // The type chosen with the keyboard, as a user picks it from the list.
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down);
            seen << types->currentText() << name->text();
            chosen = true;
        }
        // The name box's completion list would take the click; a click that did not
        // take is given again at the next look.
        if (name->completer() && name->completer()->popup())
            name->completer()->popup()->hide();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    look.start();
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuPlayersCsv"), PlayersCsvExport}};
    QTest::mouseClick(w.window.toolButton(ToolFileMenu), Qt::LeftButton);
    look.stop();

    // The first two entries are taken before the type is changed and the last two after it, so the
    // changed extension can be put down to the choice of type.
    EXPECT_EQ(seen,
              QStringList({"CSV Files (*.csv);Workbooks (*.xlsx);All Files (*)",
                           "TOMBOLIX Players.csv", "Workbooks (*.xlsx)", "TOMBOLIX Players.xlsx"}));
    // The proposed name has no folder, and the dialog saves it in the program folder.
    const QDir folder(tp.programFolder());
    EXPECT_FALSE(folder.exists(QStringLiteral("TOMBOLIX Players.csv")));
    QFile written(folder.filePath(QStringLiteral("TOMBOLIX Players.xlsx")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A workbook is a zip archive, and these four bytes start its first entry. CSV text under an
    // .xlsx name would fail here.
    EXPECT_TRUE(written.read(4) == QByteArray("PK\x03\x04", 4)) << "not a workbook";
    EXPECT_TRUE(tp.dialogs.messages.empty());
}

} // namespace
} // namespace tbx::test
