#pragma once

#include "board/Controls.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace tbx {

class FrmTombolix;

// The calendar's buttons CmdDate.
inline constexpr int DatePrevious = 0;
inline constexpr int DateNext = 1;
inline constexpr int DateClose = 2;
// Out of sight: holds the focus while the calendar is open; its click draws the month.
inline constexpr int DateRedraw = 3;

// The calendar's labels LblDate.
inline constexpr int DateTitle = 0;
inline constexpr int DateMonthName = 1;
inline constexpr int DateYear = 2;
inline constexpr int DateStart = 3; // hidden; its caption is Calendar::startDateLong()
inline constexpr int DateHeader = 4;
inline constexpr int DateHint = 5;

// Day cells LblDay(1) to LblDay(38); LblDay(0) is the template they are made from.
inline constexpr int DayCells = 38;
inline constexpr int DaysPerWeek = 7;

// Text colours of a day cell.
inline constexpr Colour DayText = 0x00000000;
inline constexpr Colour DayMarked = 0x00FFFF00; // the start date, or today without one

// The earliest month the previous-month button reaches.
inline constexpr int CalendarFirstYear = 1957;

// The parts of the calendar the mouse can move over.
enum class CalendarPart { Frame, Picture, Button, DateLabel, Day };

// The start-date calendar that drops down over the player grid, and the weeks count.
class Calendar {
public:
    explicit Calendar(FrmTombolix& form) : f(form) {}

    // Places the frame's buttons, labels and outlines.
    void layoutFrame();
    // Makes the day cells from their template, seven to a row.
    void createDayLabels();

    bool isOpen() const;
    // Opens the calendar on the start date's month (the current month without one)
    // and gives it the focus.
    void open();
    void close();
    // CmdDate(index): previous month, next month, close, draw.
    void buttonClick(int index);
    // LblDay(index): a day becomes the start date, "X" clears it.
    void dayClick(int index);
    // The mouse over a part of the calendar hides the hint and sets the part's tool tip.
    void mouseMove(CalendarPart part, int index = 0);
    // Draws board.calendarMonth into the title, the picture and the day cells.
    void drawMonth();

    // The weeks text for the start date: "1  Week", "N  Weeks", "0  Weeks" for a
    // date in the future beyond this week, empty without a date.
    QString countWeeks() const;

    // LblDate(3): the day the calendar marks as the start date, as mm/dd/yyyy; empty
    // when it marks none.
    QString startDateLong() const;
    // Marks `day` (none: no day) as the start date, as opening a game does.
    void markStartDate(const std::optional<QDate>& day) { m_marked = day; }

    // The month shown, when the title holds one.
    std::optional<QDate> titleMonth() const { return m_titleMonth; }

    // Month and day names; the system's unless a caller sets another.
    QLocale locale;

private:
    // Steps from the title's month (or to the current month without one) and draws.
    void stepMonth(int months);
    void setTitle(std::optional<QDate> month);
    // Empties the title, month name, year and start date labels.
    void emptyDateLabels();
    // A month that cannot be worked out or drawn closes the calendar.
    void fail();

    FrmTombolix& f;
    std::optional<QDate> m_titleMonth;
    // The day clicked or opened with. It is the game's start date, except that the
    // game keeps the date as its two-digit year reads (a day clicked in 2035 starts
    // the game in 1935), and a month that could not be drawn forgets the day.
    std::optional<QDate> m_marked;
};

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
