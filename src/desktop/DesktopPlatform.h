#pragma once

#include "platform/Screen.h"
#include "platform/Shell.h"
#include "platform/Sound.h"

#include <memory>

class QSoundEffect;

namespace tbx::desktop {

// Plays wave files with QSoundEffect; a missing device or a bad file stays silent.
class QtSound final : public Sound {
public:
    QtSound();
    ~QtSound() override;
    void play(const QString& wavPath) override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

class QtScreen final : public Screen {
public:
    QSize sizePixels() const override;
};

class QtShell final : public Shell {
public:
    bool openDocument(const QString& path) override;
};

} // namespace tbx::desktop
