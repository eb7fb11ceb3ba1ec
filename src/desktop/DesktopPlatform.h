#pragma once

#include "platform/HelpViewer.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "platform/Sound.h"

#include <memory>

class QSoundEffect;

namespace tbx::desktop {

// The user's own data folder of the program ($XDG_DATA_HOME/Velmora/Tombolix), once the
// application has its names: where the per-game folders go when the program folder
// cannot be written.
QString userDataFolder();

// Plays wave files with QSoundEffect; a missing device or a bad file stays silent.
class QtSound final : public Sound {
public:
    QtSound();
    ~QtSound() override;
    void play(const QString& wavPath) override;
    void beep() override;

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
    bool openAddress(const QString& url) override;
    void updateDesktopDatabases(const QString& dataFolder) override;
};

class HelpWindow;

// The help window, made when it is first asked for.
class QtHelpViewer final : public HelpViewer {
public:
    QtHelpViewer();
    ~QtHelpViewer() override;
    void showHelp(const QString& folder, const QString& topic) override;
    HelpWindow* window() const { return m_window.get(); }

private:
    std::unique_ptr<HelpWindow> m_window;
};

} // namespace tbx::desktop
