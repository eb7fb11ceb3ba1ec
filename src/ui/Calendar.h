#pragma once

namespace tbx {

class FrmTombolix;

// The start-date calendar and the information bar.
class Calendar {
public:
    explicit Calendar(FrmTombolix& form) : f(form) {}

    void close();
    // Makes the calendar's day cells. Not built yet: the calendar has no days.
    void createDayLabels();

private:
    FrmTombolix& f;
};

} // namespace tbx
