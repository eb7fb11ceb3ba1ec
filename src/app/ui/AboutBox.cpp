/*
 * Supplies the texts of the about box, its place on the screen and its web link, and can also turn
 * an empty new game into a credits page. Opening and closing only set the rectangle and the
 * visible flag kept here; nothing is drawn by this code. The credits are the one part that changes
 * the game, so they are tied to strict conditions, and the numbers to mark go back to the caller
 * instead of being marked here.
 */
#include "AboutBox.h"

#include "app/document/Document.h"
#include "board/Board.h"
#include "game/GameFiles.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Shell.h"

#include <algorithm>
#include <utility>

namespace tbx {

namespace {

constexpr int kTwipsPerPixel = 15;

// The start dates (month/day) on which the About button's right click shows the credits.
// Month and day.
constexpr std::pair<int, int> kCreditDays[] = {{7, 7}, {12, 12}};

// One name for each of the first eight player rows; the loop in creditGame counts to the same
// eight.
constexpr const char* kCredits[8] = {
    "Tombolix",     "made by",        "Velmora",      "Software",
    "for everyone", "who ever ran a", "pool at work", "Good luck!",
};

// Two hearts in the selection grid.
constexpr int kCreditNumbers[20] = {4,  6,  21, 22, 23, 24, 25, 40, 41, 42,
                                    12, 14, 29, 30, 31, 32, 33, 48, 49, 50};

} // namespace

QString AboutBox::programName() {
    return QStringLiteral("Tombolix");
}

QString AboutBox::versionText() {
    return gamefiles::versionText();
}

QString AboutBox::makerName() {
    return QStringLiteral("Velmora Software");
}

// A name of blanks alone counts as none, because it is trimmed before the test.
QString AboutBox::webAddress() const {
    const QString named = m_board.webAddress.trimmed();
    return named.isEmpty() ? gamefiles::makerWebAddress() : named;
}

// The screen size comes in pixels and the box is kept in twips. On a screen 1920 pixels wide the
// left edge is (28800 - 7200) / 2 = 10800.
void AboutBox::show() {
    const QSize screen = m_platform.screen.sizePixels();
    rect.left = (screen.width() * kTwipsPerPixel - rect.width) / 2;
    rect.top = (screen.height() * kTwipsPerPixel - rect.height) / 2;
    visible = true;
}

// Returns the flag as it was before clearing it, so a second call in a row returns false.
bool AboutBox::close() {
    return std::exchange(visible, false);
}

void AboutBox::openWebAddress() {
    m_platform.shell.openAddress(webAddress());
}

std::vector<int> AboutBox::creditGame() {
    Board& b = m_board;
    // The names written below would replace players, so a game that has a file or any player is
    // left untouched.
    if (!m_document.path.isEmpty() || b.hasPlayers())
        return {};
    const std::optional<QDate>& start = b.game().startDate;
    const bool creditDay =
        start && std::any_of(std::begin(kCreditDays), std::end(kCreditDays), [&](const auto& day) {
            return start->month() == day.first && start->day() == day.second;
        });
    if (!creditDay)
        return {};
    // A grid with fewer than eight rows takes only the names that fit.
    for (int i = 0; i < 8 && i < b.GridData.rows(); ++i) {
        b.lineAt(i).name = QString::fromUtf8(kCredits[i]);
        b.paintRow(i);
    }
    return {std::begin(kCreditNumbers), std::end(kCreditNumbers)};
}

} // namespace tbx
