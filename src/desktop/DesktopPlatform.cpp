/*
 * Implements the sound, screen, shell and help interfaces with Qt. The sound effect and the help
 * window are made on first use and then kept, while the screen and shell classes hold no state and
 * ask Qt on each call.
 */
#include "DesktopPlatform.h"

#include "HelpWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QUrl>

namespace tbx::desktop {

QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Defined here because unique_ptr needs the complete QSoundEffect to delete it, and the header
// only declares that class.
QtSound::QtSound() = default;
QtSound::~QtSound() = default;

void QtSound::play(const QString& wavPath) {
    if (!m_effect)
        m_effect = std::make_unique<QSoundEffect>();
    const QUrl url = QUrl::fromLocalFile(wavPath);
    // The source is set only when the path differs, so a repeated sound goes straight to play().
    if (m_effect->source() != url)
        m_effect->setSource(url);
    m_effect->play();
}

void QtSound::beep() {
    QApplication::beep();
}

QSize QtScreen::sizePixels() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the caller still gets a usable, non-zero size.
    return screen ? screen->size() : QSize(1024, 768);
}

bool QtShell::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtShell::openAddress(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

// Each tool runs only when it is installed; what it says and how it ends are ignored.
void QtShell::updateDesktopDatabases(const QString& dataFolder) {
    const std::pair<const char*, const char*> tools[] = {
        {"update-mime-database", "/mime"},
        {"update-desktop-database", "/applications"},
    };
    for (const auto& [tool, folder] : tools) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (program.isEmpty())
            continue;
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, {dataFolder + QString::fromLatin1(folder)});
        // The caller is blocked meanwhile: a tool gets up to 20000 ms, 20 seconds, before it is
        // killed.
        if (!process.waitForFinished(20000))
            process.kill();
        // kill() does not wait, so this lets the process end before its QProcess is destroyed.
        process.waitForFinished();
    }
}

QtHelpViewer::QtHelpViewer() = default;
QtHelpViewer::~QtHelpViewer() = default;

void QtHelpViewer::showHelp(const QString& folder, const QString& topic) {
    if (!m_window) {
        m_window = std::make_unique<HelpWindow>();
        // Opens in the middle of the screen the first time; after that where the user left it.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = m_window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            m_window->move(frame.topLeft());
        }
    }
    // The topic is set before the window appears; raising and activating bring an already open
    // window to the front.
    m_window->showTopic(folder, topic);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace tbx::desktop
