#pragma once

#include <QString>

namespace tbx {

class FrmTombolix;

// The start-date calendar and the information bar.
class Calendar {
public:
    explicit Calendar(FrmTombolix& form) : f(form) {}

    void close();
    // The weeks text for the start date: "1  Week", "N  Weeks", "0  Weeks" for a
    // date in the future beyond this week, empty without a date.
    QString countWeeks() const;
    // Makes the calendar's day cells. For now a placeholder that makes none: the
    // calendar frame arrives with the toolbar.
    void createDayLabels();

private:
    FrmTombolix& f;
};

} // namespace tbx
