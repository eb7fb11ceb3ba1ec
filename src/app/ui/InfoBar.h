#pragma once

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

private:
    FrmTombolix& f;
};

} // namespace tbx
