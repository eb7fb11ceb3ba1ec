#pragma once

#include <QString>

namespace tbx {

class FrmTombolix;

// The information bar at the right end of the toolbar: the player count, the
// start date with its calendar button, or the weeks the pool has run.
class InfoBar {
public:
    explicit InfoBar(FrmTombolix& form) : f(form) {}

    // Opens the Nearest to Complete window (the desktop shows it).
    void showNearest();
    // Opens the Draw Log window (the desktop shows it).
    void showDrawLog();
    // MnuInfos(index): what the bar shows. The choice lasts for this run.
    void menuClick(int index);
    // A click on the player count opens the information menu.
    void labelClick(int index);
    // Opens MnuInfo below the Information Menu button.
    void showMenu();

    // LblPlayers(2): the weeks since the game's start date, as counted last.
    QString weeksCaption() const { return m_weeks; }
    // Counts the weeks again, from the game's start date to today.
    void countWeeks();
    void clearWeeks() { m_weeks.clear(); }

private:
    FrmTombolix& f;
    // Counted when Weeks is chosen, a game opens or an output is made, not when the
    // start date or the day changes, so the caption holds still between those.
    QString m_weeks;
};

} // namespace tbx
