#include "DesktopPlatform.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QSoundEffect>
#include <QUrl>

namespace tbx::desktop {

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

void QtSound::play(const QString& wavPath) {
    if (!m_effect)
        m_effect = std::make_unique<QSoundEffect>();
    const QUrl url = QUrl::fromLocalFile(wavPath);
    if (m_effect->source() != url)
        m_effect->setSource(url);
    m_effect->play();
}

QSize QtScreen::sizePixels() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

bool QtShell::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace tbx::desktop
