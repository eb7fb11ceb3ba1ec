#include "Recall.h"

#include "FileCommands.h"
#include "GameFile.h"
#include "platform/AppError.h"
#include "platform/FileSystem.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>

namespace tbx {

namespace {

// One argument of a desktop entry's Exec key: quoted when it holds a character the
// key reserves, with the quoting's own characters escaped inside the quotes.
QString execArgument(const QString& arg) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString escaped = arg;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    bool quote = false;
    for (QChar c : arg)
        quote = quote || reserved.contains(c);
    if (!quote)
        return escaped;
    QString inner;
    for (QChar c : escaped) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            inner += QLatin1Char('\\');
        inner += c;
    }
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// A string value of a desktop entry: its backslashes doubled.
QString entryValue(const QString& value) {
    QString out = value;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return out;
}

} // namespace

QString Recall::gameMimeType() {
    return QStringLiteral("application/x-tombolix-game");
}

QString Recall::mimePackageFile() {
    return QStringLiteral("mime/packages/tombolix.xml");
}

QString Recall::desktopEntryFile() {
    return QStringLiteral("applications/tombolix.desktop");
}

QByteArray Recall::mimePackage() {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>Tombolix</comment>\n"
               "    <glob pattern=\"*.tbx\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(gameMimeType())
        .toUtf8();
}

QByteArray Recall::desktopEntry(const QString& executable, const QString& icon) {
    const QStringList lines = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Tombolix"),
        QStringLiteral("Comment=Runs a lottery pool"),
        QStringLiteral("Exec=") + entryValue(execArgument(executable)) + QStringLiteral(" %f"),
        QStringLiteral("Icon=") + entryValue(icon),
        QStringLiteral("MimeType=") + gameMimeType() + QLatin1Char(';'),
        QStringLiteral("Terminal=false"),
        QStringLiteral("Categories=Game;"),
    };
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

void Recall::checkFileAssociation() {
    const Platform& p = ws.platform;
    if (p.dataFolder.isEmpty() || p.executablePath.isEmpty())
        return;
    FileSystem& fs = p.files;
    const QString mimePath = p.dataFolder + QLatin1Char('/') + mimePackageFile();
    const QString entryPath = p.dataFolder + QLatin1Char('/') + desktopEntryFile();
    const QByteArray mime = mimePackage();
    const QByteArray entry =
        desktopEntry(p.executablePath, p.programFolder + QStringLiteral("/emblem.svg"));
    if (fs.readFile(mimePath) == mime && fs.readFile(entryPath) == entry)
        return;
    // Failures are ignored: the check writes the association again at the next start.
    fs.makeDir(QFileInfo(mimePath).absolutePath());
    fs.makeDir(QFileInfo(entryPath).absolutePath());
    fs.writeFile(mimePath, mime);
    fs.writeFile(entryPath, entry);
    p.shell.updateDesktopDatabases(p.dataFolder);
}

FocusAfter Recall::endCommand() {
    ws.platform.files.setCurrentDir(ws.platform.programFolder);
    return FocusAfter::VisibleEditor;
}

bool Recall::loadInto(const QString& path) {
    try {
        m_file.openDatabase(path);
        m_file.loadGame();
    } catch (const AppError& e) {
        ws.window.busy(false);
        m_commands.reportOpenFailure(path, e);
        return false;
    }
    m_commands.setTitlesFromPath(path);
    ws.platform.files.setCurrentDir(ws.platform.programFolder);
    m_commands.noteUnwritableGameFolder();
    return true;
}

FocusAfter Recall::recallGame() {
    FileCommands& commands = m_commands;
    if (commands.askedToReplace() && !commands.offerSave())
        return endCommand();
    const QString last = ws.settings().lastGame();
    if (FileCommands::sameFile(ws.platform.files, last, ws.document.path))
        return endCommand();
    if (!ws.platform.files.exists(last)) {
        ws.window.setRecallItem(QString());
        return endCommand();
    }
    m_file.closeDatabase();
    const QString old = ws.document.path;
    if (!old.isEmpty())
        commands.rememberAsLastGame(old);
    ws.document.path = last;
    loadInto(last);
    return endCommand();
}

FocusAfter Recall::dropFiles(const QStringList& paths) {
    FileCommands& commands = m_commands;
    if (commands.askedToReplace() && !commands.offerSave())
        return endCommand();
    if (paths.isEmpty())
        return endCommand();
    const QString path = paths.first();
    if (!path.endsWith(QLatin1String(".tbx"), Qt::CaseInsensitive) ||
        FileCommands::sameFile(ws.platform.files, path, ws.document.path))
        return endCommand();
    ws.window.busy(true);
    ws.platform.files.clearAttributes(path);
    m_file.closeDatabase();
    if (!ws.document.path.isEmpty())
        commands.rememberAsLastGame(ws.document.path);
    ws.document.path = path;
    loadInto(path);
    return endCommand();
}

void Recall::fillRecallItem() {
    FileSystem& fs = ws.platform.files;
    const QString last = ws.settings().lastGame();
    if (last.isEmpty())
        return;
    // A path that names no mounted file system (the marker, a relative name, a
    // removed drive) is forgotten, as is a drive that does not answer.
    const bool answers = QDir::isAbsolutePath(last) &&
                         (fs.sameVolume(last, ws.platform.programFolder) || fs.volumeReady(last));
    if (!answers) {
        ws.settings().setLastGame(QString());
        return;
    }
    if (fs.exists(last)) {
        const QString name = QFileInfo(last).fileName();
        ws.window.setRecallItem(name.left(name.size() - 4));
    }
}

bool Recall::getLongFilename() {
    // The name stays the one the user gave (a link keeps its own name in the title and
    // in the last game), only made absolute and free of "." and ".." parts; where
    // taking ".." out would lead elsewhere, past a linked folder, the file's real
    // path is the only spelling that still names it.
    const FileSystem& fs = ws.platform.files;
    const QString& given = ws.document.path;
    const std::optional<QString> canonical = fs.canonicalPath(given);
    if (!canonical)
        return false;
    const QString cleaned = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
    ws.document.path = fs.canonicalPath(cleaned) == canonical ? cleaned : *canonical;
    return true;
}

} // namespace tbx
