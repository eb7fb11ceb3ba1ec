#pragma once

#include <QSize>
#include <QString>

namespace tbx {

class FrmTombolix;

// Why the game named on the command line was not opened; told once the window is usable.
enum class StartupOpenFailure { None, NotOpened, OnCdRom };

// Loading the main window, the opening animation, minimising and closing.
class Startup {
public:
    explicit Startup(FrmTombolix& form) : f(form) {}

    void load();
    void activate();
    void animationTick();
    void resized(bool minimized);
    // Runs the whole shutdown; false when the close is cancelled.
    bool shutdown();

    // The fixed notice line below the player grid.
    static QString noticeText();
    // "W x H", as the screen check compares it.
    static QString screenText(QSize pixels);

    StartupOpenFailure openFailure() const { return m_openFailure; }

private:
    // Steps 4 to 19 of loading; false when the program must end.
    bool loadChecked();
    bool refuseLocation();
    void openCommandLineGame();
    void placeControls();
    void setTitle();

    FrmTombolix& f;
    bool m_activating = false;
    StartupOpenFailure m_openFailure = StartupOpenFailure::None;
    // The command-line game opened in a folder it cannot be saved in; told with the
    // open failures.
    bool m_unwritableFolder = false;
};

} // namespace tbx
