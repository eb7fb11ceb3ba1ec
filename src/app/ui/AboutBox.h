#pragma once

#include "board/Controls.h"

#include <QString>
#include <vector>

namespace tbx {

class Board;
struct Document;
struct Platform;

// The about box FrmAbout: the program's name, version and maker, the maker's web
// address, and the licences of the libraries the program ships with. While it is
// open the main window is disabled (the window does that).
class AboutBox {
public:
    AboutBox(const Platform& platform, Board& board, const Document& document)
        : m_platform(platform), m_board(board), m_document(document) {}

    bool visible = false;
    // In twips of the screen; centred when the box opens.
    Rect rect{0, 0, 7200, 6300};

    static QString programName();
    static QString versionText();
    static QString makerName();
    // The address the web link opens: the one the open game names, else our own.
    QString webAddress() const;

    // The About button: the box centred on the screen.
    void show();
    // Its close button, Esc or the close box: true when it was open.
    [[nodiscard]] bool close();
    // The web link: opens the address in the desktop's browser.
    void openWebAddress();
    // The right button on About in a new game without players, on either of two
    // start dates: the credits as eight player names, and the twenty numbers the
    // window then marks; nothing on another day.
    [[nodiscard]] std::vector<int> creditGame();

private:
    const Platform& m_platform;
    Board& m_board;
    const Document& m_document;
};

} // namespace tbx
