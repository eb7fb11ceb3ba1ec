/*
 * Stands in for dialogs, time, chance, settings, files and printing, so that tests run without a
 * user or a device. Calls are logged in public members, and answers come from queues the test
 * fills beforehand, with a fixed fallback once a queue is empty. The file system refuses the paths
 * a test lists and passes the rest to the real one. The printer copies its current font and pen
 * into each logged drawing, from which pages and texts are later read back. TestPlatform binds all
 * of these into one Platform.
 */
#include "Doubles.h"

#include "platform/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

// GoogleTest finds PrintTo through the namespace of its argument, so it must be declared where
// QString is.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace tbx::test {

// A scripted answer is returned even if the box has no such button. With no script left the
// buttons decide: YesNoCancel gives Yes, RetryCancel gives Retry, and the default is Ok.
MsgResult ScriptedDialogs::messageBox(const QString& text, const QString& title, MsgIcon icon,
                                      MsgButtons buttons) {
    messages.push_back({text, title, icon, buttons});
    if (!answers.empty()) {
        const MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    case MsgButtons::RetryCancel:
        return MsgResult::Retry;
    default:
        return MsgResult::Ok;
    }
}

std::optional<PopupChoice> ScriptedDialogs::popupMenu(const PopupMenu& menu, int x, int y) {
    menus.push_back({menu, x, y});
    // Runs before the choice is taken from the queue, so the callback can still add the choice
    // this very menu will return.
    if (whileMenuOpen)
        whileMenuOpen(menu);
    std::optional<PopupChoice> c;
    if (!menuChoices.empty()) {
        c = std::move(menuChoices.front());
        menuChoices.pop_front();
    }
    return c;
}

std::optional<QString> ScriptedDialogs::openFileDialog(const FileDialogRequest& request) {
    fileRequests.push_back(request);
    // Stays empty when nothing is scripted; an empty entry in the queue does the same for one
    // dialog in the middle of a script.
    std::optional<QString> c;
    if (!fileChoices.empty()) {
        c = std::move(fileChoices.front());
        fileChoices.pop_front();
    }
    return c;
}

// Shares the queue and the log with the open dialog, so a test lists its file choices in the order
// in which the dialogs appear, whichever kind they are.
std::optional<QString> ScriptedDialogs::saveFileDialog(const FileDialogRequest& request) {
    return openFileDialog(request);
}

void FakeEventLoop::waitSeconds(double seconds) {
    waits.push_back(seconds);
    // The callback sees the time at which the wait began. The clock is read after it returns, so a
    // time set by the callback is kept and the wait added to it: 0.25 seconds adds 250 ms.
    if (duringWait)
        duringWait();
    m_clock.current = m_clock.current.addMSecs(static_cast<qint64>(seconds * 1000));
}

double ScriptedRandom::next() {
    if (values.empty())
        return 0.5;
    const double v = values.front();
    values.pop_front();
    return v;
}

// An unknown key gives nullopt, which keeps it apart from a key stored with an empty text.
std::optional<QString> MemorySettings::value(const QString& key) const {
    const auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

bool MemorySettings::setValue(const QString& key, const QString& value) {
    if (!writable)
        return false;
    // Counts each accepted call, even one that stores the value already held; a refused call
    // changes nothing.
    ++writes;
    values[key] = value;
    return true;
}

DriveType FakeFileSystem::driveType(const QString& path) const {
    const std::pair<const QString, DriveType>* best = nullptr;
    for (const auto& entry : driveTypes) {
        // With "/media" and "/media/cd" listed, "/media/cd/x" takes the kind of "/media/cd"
        // whatever the order of the entries. A path matching none is Fixed.
        if (path.startsWith(entry.first) && (!best || entry.first.size() > best->first.size()))
            best = &entry;
    }
    return best ? best->second : DriveType::Fixed;
}

bool FakeFileSystem::isFileSystemRoot(const QString& path) const {
    return roots.contains(path) || LocalFileSystem::isFileSystemRoot(path);
}

bool FakeFileSystem::volumeReady(const QString& path) const {
    for (const QString& dead : deadVolumes) {
        if (path.startsWith(dead))
            return false;
    }
    return LocalFileSystem::volumeReady(path);
}

bool FakeFileSystem::canWriteIn(const QString& folder) const {
    // The list holds clean paths, so the folder is cleaned before the lookup; otherwise "/ro/"
    // would miss "/ro".
    return !readOnlyFolders.contains(QDir::cleanPath(folder)) &&
           LocalFileSystem::canWriteIn(folder);
}

bool FakeFileSystem::sameVolume(const QString& a, const QString& b) const {
    auto volumeOf = [this](const QString& path) {
        for (const QString& other : otherVolumes) {
            if (path.startsWith(other))
                return other;
        }
        return QString();
    };
    if (volumeOf(a) != volumeOf(b))
        return false;
    // Two paths under the same listed prefix share a volume without asking the real file system.
    // It decides only when neither path is under a prefix; one inside and one outside already
    // differ above.
    return !volumeOf(a).isEmpty() || LocalFileSystem::sameVolume(a, b);
}

namespace {

Written refused() {
    return Written{AppError(err::PathFileAccess, QStringLiteral("Path/File access error"))};
}

} // namespace

Written FakeFileSystem::copyFile(const QString& from, const QString& to) {
    return refusedTargets.contains(to) ? refused() : LocalFileSystem::copyFile(from, to);
}

Written FakeFileSystem::replaceFile(const QString& from, const QString& to) {
    return refusedTargets.contains(to) ? refused() : LocalFileSystem::replaceFile(from, to);
}

Written FakeFileSystem::writeFile(const QString& path, const QByteArray& bytes) {
    // Tested before the refused targets, so a path covered by both lists reports the permission
    // error.
    if (isInReadOnlyFolder(path))
        return Written{AppError::fromSystem(EACCES)};
    return refusedTargets.contains(path) ? refused() : LocalFileSystem::writeFile(path, bytes);
}

bool FakeFileSystem::makeDir(const QString& path) {
    // makeWritableFolder returns an error text on failure and nothing on success, hence the
    // negation; a refusal ends here before the real makeDir is called.
    return !makeWritableFolder(path) && LocalFileSystem::makeDir(path);
}

std::optional<QString> FakeFileSystem::makeWritableFolder(const QString& path) {
    // The nearest folder that is there decides: a read-only one takes nothing new.
    QString existing = QDir::cleanPath(path);
    // Climbs until a folder exists: for "/ro/a/b" with only "/ro" present it stops at "/ro". The
    // second condition ends the loop at the root, whose parent is itself.
    while (!QFileInfo::exists(existing) && QFileInfo(existing).absolutePath() != existing)
        existing = QFileInfo(existing).absolutePath();
    if (readOnlyFolders.contains(existing))
        return QStringLiteral("Permission denied");
    return LocalFileSystem::makeWritableFolder(path);
}

bool FakeFileSystem::isInReadOnlyFolder(const QString& path) const {
    // Looks at the direct parent only, after cleaning: "/ro/./x" is in "/ro", but "/ro/sub/x" is
    // in "/ro/sub".
    return readOnlyFolders.contains(QFileInfo(QDir::cleanPath(path)).absolutePath());
}

void RecordingPrinter::record(PrintOp::Kind kind, double x, double y, double w, double h,
                              const QString& text, Colour colour) {
    // failAt counts from 0 in logged operations, page ends included: 3 lets three through and
    // throws on the fourth. The failed one is not logged, so a repeated attempt throws again.
    if (failAt >= 0 && static_cast<int>(ops.size()) == failAt)
        throw AppError(482, QStringLiteral("Printer error"));
    PrintOp op;
    op.kind = kind;
    op.x = x;
    op.y = y;
    op.w = w;
    op.h = h;
    op.text = text;
    op.colour = colour;
    op.font = m_font;
    op.size = m_size;
    op.bold = m_bold;
    op.drawWidth = m_drawWidth;
    ops.push_back(std::move(op));
}

void RecordingPrinter::print(const QString& text) {
    // An empty text in a transparent font leaves no mark and is not logged, yet the position still
    // moves down one line.
    if (!text.isEmpty() || !m_transparent)
        record(PrintOp::Text, m_x, m_y, textWidth(text), textHeight(text), text, m_colour);
    m_x = 0;
    m_y += textHeight(text);
}

void RecordingPrinter::line(double x, double y, double dx, double dy, Colour colour,
                            BoxStyle style) {
    record(style == BoxStyle::Box ? PrintOp::Box : PrintOp::Fill, x, y, dx, dy, QString(), colour);
    // Leaves the position at the far corner, as dx and dy are offsets: a box at 100, 200 sized 50
    // by 30 ends at 150, 230.
    m_x = x + dx;
    m_y = y + dy;
}

void RecordingPrinter::paintPicture(PrintPicture, double x, double y, double w, double h) {
    record(PrintOp::Picture, x, y, w, h);
}

double RecordingPrinter::textWidth(const QString& text) const {
    // At 9 points a text of 4 characters is 4 * 9 * 10 = 360 wide.
    return static_cast<double>(text.size()) * m_size * 10;
}

void RecordingPrinter::newPage() {
    // Logged before the position is reset, so a printer error thrown here leaves the position as
    // it was.
    record(PrintOp::NewPage);
    m_x = 0;
    m_y = 0;
}

void RecordingPrinter::endDoc() {
    record(PrintOp::EndDoc);
    m_x = 0;
    m_y = 0;
}

void RecordingPrinter::killDoc() {
    // Bypasses record, so cancelling a document cannot raise the scripted printer error and is
    // still logged after one.
    PrintOp op;
    op.kind = PrintOp::KillDoc;
    ops.push_back(op);
}

std::vector<PrintOp> RecordingPrinter::page(int n) const {
    std::vector<PrintOp> out;
    int current = 1;
    for (const PrintOp& op : ops) {
        // NewPage separates pages and belongs to none, so what precedes the first one is page 1; a
        // page number never reached gives an empty list.
        if (op.kind == PrintOp::NewPage)
            ++current;
        else if (current == n && op.kind != PrintOp::EndDoc && op.kind != PrintOp::KillDoc)
            out.push_back(op);
    }
    return out;
}

int RecordingPrinter::pages() const {
    int n = 0;
    bool drawn = false;
    for (const PrintOp& op : ops) {
        if (op.kind == PrintOp::NewPage) {
            ++n;
            drawn = false;
        } else if (op.kind != PrintOp::EndDoc && op.kind != PrintOp::KillDoc) {
            drawn = true;
        }
    }
    // Each NewPage closes a page and begins another: one NewPage makes 2 pages even if nothing
    // follows, drawings without any make 1, and an empty log makes 0.
    return n + (drawn || n > 0 ? 1 : 0);
}

std::vector<QString> RecordingPrinter::texts(int pageNumber) const {
    std::vector<QString> out;
    for (const PrintOp& op : page(pageNumber)) {
        if (op.kind == PrintOp::Text)
            out.push_back(op.text);
    }
    return out;
}

QStringList FakeFileSystem::readTextLines(const QString& path) const {
    if (unreadableFiles.contains(QDir::cleanPath(path)))
        throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
    return LocalFileSystem::readTextLines(path);
}

TestPlatform::TestPlatform() = default;

Platform TestPlatform::platform() const {
    return platform(printer);
}

Platform TestPlatform::platform(PrinterSurface& surface) const {
    // The values are matched to the members of Platform by position, so their order must follow
    // its declaration.
    return Platform{dialogs,         eventLoop,
                    clock,           random,
                    settings,        files,
                    shell,           sound,
                    screen,          help,
                    surface,         folder.path(),
                    commandLine,     folder.path() + QStringLiteral("/tombolix"),
                    dataHome.path(), userDataFolder()};
}

void TestPlatform::writeSound(qint64 bytes) const {
    QFile f(folder.path() + QStringLiteral("/Tombolix.wav"));
    // The content is filler and only the length counts; if the file cannot be opened, nothing is
    // written and no error is raised.
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray(bytes, 'R'));
}

} // namespace tbx::test
