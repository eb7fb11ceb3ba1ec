#include "ShownWindow.h"
#include "support/BoardSetup.h"
#include "support/Doubles.h"
#include "support/FileHolder.h"

#include "app/FrmTombolix.h"
#include "desktop/GridView.h"
#include "desktop/MainWindow.h"
#include "desktop/QtDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

namespace tbx::test {
namespace {

// A game file with Ann on its first line, written by a window of its own.
QString writeGame(TestPlatform& tp, const QString& name) {
    FrmTombolix writer(tp.platform());
    writer.onLoad();
    test::putCell(writer.board, 0, 1, QStringLiteral(" Ann"));
    writer.document.path = tp.programFolder() + QLatin1Char('/') + name;
    writer.gameFile.createGameFile();
    writer.gameFile.saveGame();
    writer.gameFile.closeDatabase();
    return writer.document.path;
}

bool showsText(const QWidget& window, const QString& text) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text)
            return true;
    }
    return false;
}

// Drops `mime` on a widget the way a drag from a file manager ends.
void dropOn(QWidget* target, const QMimeData& mime) {
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted()) << "the grid takes any drop";
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

TEST(FileWindowTest, AGameFileDroppedOnThePlayerGridOpens) {
    TestPlatform tp;
    const QString path = writeGame(tp, QStringLiteral("Lucky Seven.tbx"));
    ShownWindow w(tp);

    // Text alone asks nothing (there is nothing to save) and opens nothing.
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    dropOn(w.window.gridDataView(), text);
    EXPECT_TRUE(w.form.document.path.isEmpty());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(path),
                   QUrl::fromLocalFile(tp.programFolder() + QStringLiteral("/Other.tbx"))});
    dropOn(w.window.gridDataView(), files);
    EXPECT_EQ(w.form.document.path, path);
    EXPECT_TRUE(tp.dialogs.messages.empty());
    EXPECT_TRUE(showsText(w.window, QStringLiteral("LUCKY SEVEN")));
    EXPECT_EQ(w.window.nameEdit()->text(), QStringLiteral(" Ann"));
    EXPECT_TRUE(w.window.nameEdit()->hasFocus());
}

// The File menu's Save As from the real toolbar button, with a name typed without
// its extension.
TEST(FileWindowTest, SaveAsFromTheFileMenuNamesTheWindowAfterTheNewFile) {
    TestPlatform tp;
    ShownWindow w(tp);
    test::putCell(w.form.board, 0, 1, QStringLiteral(" Ann"));
    w.form.editors.refreshCellEditor();
    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuFiles"), FilesSaveAs}};
    tp.dialogs.fileChoices = {tp.programFolder() + QStringLiteral("/Pool")};
    QTest::mouseClick(w.window.toolButton(ToolFileMenu), Qt::LeftButton);
    const QString path = tp.programFolder() + QStringLiteral("/Pool.tbx");
    EXPECT_EQ(w.form.document.path, path);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(showsText(w.window, QStringLiteral("POOL")));

    // New Game from its own button: the title goes back, the name stays.
    QTest::mouseClick(w.window.toolButton(ToolNewGame), Qt::LeftButton);
    EXPECT_TRUE(w.form.document.path.isEmpty());
    EXPECT_TRUE(showsText(w.window, QStringLiteral("TOMBOLIX")));
    EXPECT_EQ(w.window.nameEdit()->text(), QStringLiteral(" Ann"));
}

TEST(FileHolderChildProcess, HoldsTheFileTheParentNames) {
    TestPlatform tp;
    const FrmTombolix form(tp.platform());
    if (!holdFileForParent(form.gameFile.gamePassword()))
        GTEST_SKIP() << "runs only as a child of the tests with a file held by another program";
}

// Save As from the File menu onto a game that another running program holds: the
// window still shows its own game, unsaved, and the other program's file is whole.
TEST(FileWindowTest, SaveAsOntoAGameAnotherProgramHoldsLeavesTheWindowAsItWas) {
    TestPlatform tp;
    const QString held = writeGame(tp, QStringLiteral("Held.tbx"));
    const QString own = writeGame(tp, QStringLiteral("Pool.tbx"));
    QFile heldFile(held);
    ASSERT_TRUE(heldFile.open(QIODevice::ReadOnly));
    const QByteArray before = heldFile.readAll();
    heldFile.close();
    FileHolder holder(held);
    ASSERT_TRUE(holder.holding()) << holder.output();

    tp.commandLine = own;
    ShownWindow w(tp);
    ASSERT_EQ(w.form.document.path, own);
    QTest::keyClick(w.window.nameEdit(), Qt::Key_Down);
    QTest::keyClicks(w.window.nameEdit(), QStringLiteral("Bob"));
    QTest::keyClick(w.window.nameEdit(), Qt::Key_Return);
    ASSERT_TRUE(w.form.document.dirty);

    tp.dialogs.menuChoices = {PopupChoice{QStringLiteral("MnuFiles"), FilesSaveAs}};
    tp.dialogs.fileChoices = {held};
    QTest::mouseClick(w.window.toolButton(ToolFileMenu), Qt::LeftButton);
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    EXPECT_EQ(tp.dialogs.messages[0].text, QStringLiteral("The file '") + held +
                                               QStringLiteral("' is in use by another program."));
    EXPECT_EQ(w.form.document.path, own);
    EXPECT_TRUE(w.form.document.dirty);
    EXPECT_TRUE(showsText(w.window, QStringLiteral("POOL")));
    EXPECT_EQ(w.form.board.GridData.textMatrix(1, 1), QStringLiteral(" Bob"));
    ASSERT_TRUE(holder.release());
    ASSERT_TRUE(heldFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(heldFile.readAll() == before) << "the held file was written";
}

// A game started through a link is named after the link, not after the file it leads to.
TEST(FileWindowTest, AGameStartedThroughALinkIsTitledAfterTheLink) {
    TestPlatform tp;
    const QString target = writeGame(tp, QStringLiteral("Pool Night.tbx"));
    const QString link = tp.programFolder() + QStringLiteral("/Link.tbx");
    ASSERT_TRUE(QFile::link(target, link));
    tp.commandLine = link;
    {
        ShownWindow w(tp);
        EXPECT_EQ(w.form.document.path, link);
        EXPECT_TRUE(showsText(w.window, QStringLiteral("LINK")));
        EXPECT_FALSE(showsText(w.window, QStringLiteral("POOL NIGHT")));
        EXPECT_EQ(w.window.nameEdit()->text(), QStringLiteral(" Ann"));
        EXPECT_TRUE(w.window.close());
    }
    EXPECT_EQ(tp.settings.values[QStringLiteral("LST")], link);
}

// The real file dialogs: titles, filter and folder as asked, the extension added to a
// typed name, and a question before an existing file is replaced.
TEST(FileWindowTest, TheSaveDialogAddsTheExtensionAndAsksBeforeReplacing) {
    QTemporaryDir folder;
    QFile existing(folder.path() + QStringLiteral("/Old.tbx"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QWidget owner;
    owner.show();
    desktop::QtDialogs dialogs;
    dialogs.owner = &owner;
    FileDialogRequest request;
    request.title = QStringLiteral(" Tombolix  -  Save As");
    request.folder = folder.path();
    request.filters = {QStringLiteral("Tombolix Game Files (*.tbx)")};
    request.defaultSuffix = QStringLiteral("tbx");
    request.confirmOverwrite = true;

    // Types into the dialog's name box and clicks Save.
    auto typeName = [](QFileDialog* dialog, const QString& name) {
        QLineEdit* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(buttons, nullptr);
        edit->clear();
        QTest::keyClicks(edit, name);
        // The name box's completion list would take the click.
        if (edit->completer() && edit->completer()->popup())
            edit->completer()->popup()->hide();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    };
    // Answers the dialog and the question as they open, looking again every 50 ms until
    // the round's dialog has closed. The next look is due before the name is typed,
    // since the question opens inside the Save click. A look left over from an earlier
    // round does nothing, and none outlives the test (`looks` owns the timers).
    QStringList seen;
    int round = 0;
    bool done = false; // the dialog of this round has closed
    bool typed = false;
    bool asked = false;
    int looksSinceTyped = 0;
    QObject looks;
    std::function<void(int, const QString&, QMessageBox::StandardButton)> answer;
    answer = [&](int forRound, const QString& name, QMessageBox::StandardButton reply) {
        if (done || forRound != round)
            return;
        QTimer::singleShot(typed ? 50 : 20, &looks,
                           [&, forRound, name, reply] { answer(forRound, name, reply); });
        QFileDialog* dialog = nullptr;
        QMessageBox* box = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            if (auto* d = qobject_cast<QFileDialog*>(top))
                dialog = d;
            if (auto* b = qobject_cast<QMessageBox*>(top))
                box = b;
        }
        if (box) {
            if (!asked)
                seen << box->text();
            asked = true;
            box->button(reply)->click();
        } else if (dialog && !typed) {
            seen << dialog->windowTitle() << dialog->nameFilters().join(QLatin1Char(';'))
                 << QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
            typed = true;
            typeName(dialog, name);
        } else if (dialog && ++looksSinceTyped % 20 == 0) {
            // A Save click that did not take (a busy machine, a completion list) is
            // given again.
            typeName(dialog, name);
        }
    };
    auto startRound = [&](const QString& name, QMessageBox::StandardButton reply) {
        ++round;
        seen.clear();
        done = typed = asked = false;
        looksSinceTyped = 0;
        QTimer::singleShot(0, &looks, [&, r = round, name, reply] { answer(r, name, reply); });
    };
    const QString where = QFileInfo(folder.path()).canonicalFilePath();

    startRound(QStringLiteral("Lucky Seven"), QMessageBox::No);
    std::optional<QString> chosen = dialogs.saveFileDialog(request);
    done = true;
    EXPECT_EQ(seen, QStringList({QStringLiteral(" Tombolix  -  Save As"),
                                 QStringLiteral("Tombolix Game Files (*.tbx)"), where}));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(QFileInfo(*chosen).absolutePath()).canonicalFilePath(), where);
    EXPECT_EQ(QFileInfo(*chosen).fileName(), QStringLiteral("Lucky Seven.tbx"));

    // An existing file is replaced only after a question.
    startRound(QStringLiteral("Old"), QMessageBox::Yes);
    chosen = dialogs.saveFileDialog(request);
    done = true;
    ASSERT_EQ(seen.size(), 4);
    EXPECT_TRUE(seen[3].contains(QStringLiteral("Old.tbx"))) << seen[3].toStdString();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).fileName(), QStringLiteral("Old.tbx"));
}

} // namespace
} // namespace tbx::test
