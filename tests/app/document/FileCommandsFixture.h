#pragma once

#include "GameFileFixture.h"
#include "support/BoardSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tbx::test {

inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QString currentFolder() {
    return QFileInfo(QDir::currentPath()).canonicalFilePath();
}

// The File menu's commands and the other ways a game is opened, on real game files in
// the program folder.
class FileCommandsTest : public GameFileTest {
protected:
    // A game file holding one named line, written and closed; the window is left
    // with no file and no change.
    QString writeGame(const QString& fileName, const QString& line) {
        arrange({line});
        const QString path = gamePath(fileName);
        saveAsNew(path);
        form().gameFile.closeDatabase();
        document().path.clear();
        document().dirty = false;
        return path;
    }

    void open(const QString& path) {
        form().fileCommands.openGame(path);
        EXPECT_EQ(document().path, path);
        tp.dialogs.messages.clear();
    }

    // A change on screen that the file does not hold.
    void changeFirstName(const QString& name) {
        test::putCell(board(), 0, 1, QLatin1Char(' ') + name);
        form().editors.refreshCellEditor();
        form().workspace.markChanged();
    }

    // The first line of the game in a file, read by a window of its own.
    QString firstLineIn(const QString& path) {
        std::unique_ptr<FrmTombolix> other = loadInNewWindow(path);
        return describeLine(*other, 0);
    }

    void menu(int index) { form().onMenuClick(QStringLiteral("MnuFiles"), index); }

    QStringList messageTexts() const {
        QStringList out;
        for (const MessageCall& m : tp.dialogs.messages)
            out << m.text;
        return out;
    }
};

} // namespace tbx::test
