#pragma once

#include "board/Controls.h"

#include <QString>

namespace tbx {

class FrmTombolix;

// The about box FrmAbout: the program's name, version and maker, the maker's web
// address, and the licences of the libraries the program ships with. While it is
// open the main window is disabled.
class AboutBox {
public:
    explicit AboutBox(FrmTombolix& form) : f(form) {}

    bool visible = false;
    // In twips of the screen; centred when the box opens.
    Rect rect{0, 0, 7200, 6300};

    static QString programName();
    static QString versionText();
    static QString makerName();
    // The address the web link opens: the one the open game names, else our own.
    QString webAddress() const;

    // The About button: disables the main window and shows the box centred on the screen.
    void show();
    // Its close button, Esc or the close box: the main window is enabled again.
    void close();
    // The web link: opens the address in the desktop's browser.
    void openWebAddress();
    // The right button on About in a new game without players, on either of two
    // start dates: the credits as eight player names and twenty drawn numbers.
    void creditGame();

private:
    FrmTombolix& f;
};

} // namespace tbx
