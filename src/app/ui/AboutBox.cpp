#include "AboutBox.h"

#include "app/FrmTombolix.h"
#include "game/GameFiles.h"
#include "platform/Screen.h"
#include "platform/Shell.h"

#include <utility>

namespace tbx {

namespace {

constexpr int kTwipsPerPixel = 15;

// The start dates (month/day) on which the About button's right click shows the credits.
// Month and day.
constexpr std::pair<int, int> kCreditDays[] = {{7, 7}, {12, 12}};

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

QString AboutBox::webAddress() const {
    const QString named = f.board.webAddress.trimmed();
    return named.isEmpty() ? gamefiles::makerWebAddress() : named;
}

void AboutBox::show() {
    f.enabled = false;
    const QSize screen = f.platform.screen.sizePixels();
    rect.left = (screen.width() * kTwipsPerPixel - rect.width) / 2;
    rect.top = (screen.height() * kTwipsPerPixel - rect.height) / 2;
    visible = true;
}

void AboutBox::close() {
    if (!visible)
        return;
    visible = false;
    f.enabled = true;
    f.done(FocusAfter::VisibleEditor);
}

void AboutBox::openWebAddress() {
    f.platform.shell.openAddress(webAddress());
}

void AboutBox::creditGame() {
    Board& b = f.board;
    if (!f.document.path.isEmpty() || b.hasPlayers())
        return;
    const std::optional<QDate>& start = b.game().startDate;
    const bool creditDay =
        start && std::any_of(std::begin(kCreditDays), std::end(kCreditDays), [&](const auto& day) {
            return start->month() == day.first && start->day() == day.second;
        });
    if (!creditDay)
        return;
    for (int i = 0; i < 8 && i < b.GridData.rows(); ++i) {
        b.lineAt(i).name = QString::fromUtf8(kCredits[i]);
        b.paintRow(i);
    }
    // The editor shows the credit line it stands on, so the clicks below find nothing to enter.
    f.editors.refreshCellEditor();
    for (int number : kCreditNumbers) {
        const NumberCell cell = Board::numberCell(number);
        b.GridNum.setCurrent(cell.row, cell.col);
        f.numberGrid.mark(number);
    }
}

} // namespace tbx
