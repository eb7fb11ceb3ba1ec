#include "Doubles.h"

#include <QDir>
#include <QFile>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace tbx::test {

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
    std::optional<QString> c;
    if (!fileChoices.empty()) {
        c = std::move(fileChoices.front());
        fileChoices.pop_front();
    }
    return c;
}

std::optional<QString> ScriptedDialogs::saveFileDialog(const FileDialogRequest& request) {
    return openFileDialog(request);
}

void FakeEventLoop::waitSeconds(double seconds) {
    waits.push_back(seconds);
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

std::optional<QString> MemorySettings::value(const QString& key) const {
    const auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

bool MemorySettings::setValue(const QString& key, const QString& value) {
    if (!writable)
        return false;
    ++writes;
    values[key] = value;
    return true;
}

DriveType FakeFileSystem::driveType(const QString& path) const {
    const std::pair<const QString, DriveType>* best = nullptr;
    for (const auto& entry : driveTypes) {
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
    return !volumeOf(a).isEmpty() || LocalFileSystem::sameVolume(a, b);
}

bool FakeFileSystem::copyFile(const QString& from, const QString& to) {
    return !refusedTargets.contains(to) && LocalFileSystem::copyFile(from, to);
}

bool FakeFileSystem::replaceFile(const QString& from, const QString& to) {
    return !refusedTargets.contains(to) && LocalFileSystem::replaceFile(from, to);
}

bool FakeFileSystem::writeFile(const QString& path, const QByteArray& bytes) {
    return !refusedTargets.contains(path) && LocalFileSystem::writeFile(path, bytes);
}

TestPlatform::TestPlatform() = default;

Platform TestPlatform::platform() const {
    return Platform{dialogs,
                    eventLoop,
                    clock,
                    random,
                    settings,
                    files,
                    shell,
                    sound,
                    screen,
                    help,
                    folder.path(),
                    commandLine,
                    folder.path() + QStringLiteral("/tombolix"),
                    dataHome.path()};
}

void TestPlatform::writeSound(qint64 bytes) const {
    QFile f(folder.path() + QStringLiteral("/Tombolix.wav"));
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray(bytes, 'R'));
}

} // namespace tbx::test
