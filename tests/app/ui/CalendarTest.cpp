/*
 * Tests the calendar that sets a game's start date: how a month is drawn, stepping between months,
 * choosing a day or X for no date, and what closes it. A test sets a date with setStartDate(),
 * opens the calendar through its toolbar button and reads the labels back as text with title() and
 * month(). The clock is fixed, so the current month and the week counts are known in advance. The
 * toolbar button closes an open calendar, so a loop over cases has to leave it closed before the
 * next open().
 */
#include "support/PlayerGridFixture.h"

#include <functional>

namespace tbx::test {
namespace {

// The calendar of a started window whose clock reads Tuesday 15 December 2026, with
// English month and day names.
class CalendarTest : public PlayerGridTest {
protected:
    void SetUp() override {
        PlayerGridTest::SetUp();
        // Month and day names follow the calendar's locale. Without a fixed one, titles such as
        // MAY 2003 would depend on the language of the machine.
        form().calendar.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    }

    // Sets the start date as loading a game does ("Start Date" for none).
    void setStartDate(const QString& text) {
        Board& b = board();
        // Text that is no date, such as "Start Date", parses to an invalid date and is stored as
        // no date at all. The game's field is written directly, so the calendar is told in a
        // second step.
        const QDate date = Game::parseDate(text);
        b.game().startDate = date.isValid() ? std::optional<QDate>(date) : std::nullopt;
        form().calendar.markStartDate(b.game().startDate);
    }

    void open() {
        // The same button closes an open calendar, so the click opens it only from the closed
        // state. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_FALSE(form().calendar.isOpen());
        form().onCmdToolClick(ToolCalendar);
        ASSERT_TRUE(form().calendar.isOpen());
    }

    QString title() { return form().LblDate[DateTitle].caption; }

    // The day cells as the calendar shows them, a week to a line: "." for an empty
    // cell, "*" after the day in cyan.
    QStringList month() {
        QStringList weeks;
        QStringList week;
        // Index 0 is the template and is skipped. The 38 cells make five full weeks and a last
        // line of three. That is just enough for the widest month: six blanks before a Saturday,
        // 31 days and the X.
        for (int i = 1; i <= DayCells; ++i) {
            const Label& cell = form().LblDay[static_cast<size_t>(i)];
            QString token = cell.caption.isEmpty() ? QStringLiteral(".") : cell.caption;
            // A colour that is neither the marked nor the plain one adds a "?", which no expected
            // line contains, so a wrong colour fails the comparison.
            if (cell.foreColor == DayMarked)
                token += QLatin1Char('*');
            else if (cell.foreColor != DayText)
                token += QLatin1Char('?');
            week << token;
            if (week.size() == DaysPerWeek || i == DayCells) {
                weeks << week.join(QLatin1Char(' '));
                week.clear();
            }
        }
        return weeks;
    }

    // The cell showing a day (or "X").
    int cellOf(const QString& text) {
        for (int i = 1; i <= DayCells; ++i) {
            if (form().LblDay[static_cast<size_t>(i)].caption == text)
                return i;
        }
        // The 0 returned after the failure is the index of the template, not of a day.
        ADD_FAILURE() << "no cell shows " << text.toStdString();
        return 0;
    }
};

TEST_F(CalendarTest, TheDayCellsAreLaidOutSevenToARow) {
    const std::vector<Label>& days = form().LblDay;
    ASSERT_EQ(days.size(), 39u) << "the template and 38 cells";
    struct Case {
        int cell;
        int left;
        int top;
    };
    // Columns are 260 apart and rows 250. Cell 36 starts the sixth row at 780 + 5 * 250 = 2030,
    // and cell 38 stands two columns further on at 205 + 2 * 260 = 725.
    for (const Case& c : std::vector<Case>{
             {1, 205, 780}, {7, 1765, 780}, {8, 205, 1030}, {36, 205, 2030}, {38, 725, 2030}}) {
        SCOPED_TRACE(c.cell);
        const Rect& r = days[static_cast<size_t>(c.cell)].rect;
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.width, 180);
        EXPECT_EQ(r.height, 195);
        EXPECT_TRUE(days[static_cast<size_t>(c.cell)].bold);
    }
}

// The first day goes into the column of its weekday, Sunday first, and an X for "no date" follows
// the last day. February 2024 starts on a Thursday, so four cells stay blank, its 29 days fill
// cells 5 to 33 and the X stands in cell 34. The remaining cells are blank.
TEST_F(CalendarTest, OpensOnTheStartDatesMonthWithThatDayInCyan) {
    struct Case {
        const char* startDate;
        const char* title;
        QStringList month;
    };
    // clang-format off
    const std::vector<Case> cases = {
        // 31 days from a Saturday: cells 7 to 37, "X" in the last cell.
        {"01/15/22", "JANUARY 2022", {
            ". . . . . . 1",
            "2 3 4 5 6 7 8",
            "9 10 11 12 13 14 15*",
            "16 17 18 19 20 21 22",
            "23 24 25 26 27 28 29",
            "30 31 X"}},
        {"02/29/24", "FEBRUARY 2024", {
            ". . . . 1 2 3",
            "4 5 6 7 8 9 10",
            "11 12 13 14 15 16 17",
            "18 19 20 21 22 23 24",
            "25 26 27 28 29* X .",
            ". . ."}},
        {"05/05/2003", "MAY 2003", {
            ". . . . 1 2 3",
            "4 5* 6 7 8 9 10",
            "11 12 13 14 15 16 17",
            "18 19 20 21 22 23 24",
            "25 26 27 28 29 30 31",
            "X . ."}},
        // Without a start date: the current month, today in cyan.
        {"Start Date", "DECEMBER 2026", {
            ". . 1 2 3 4 5",
            "6 7 8 9 10 11 12",
            "13 14 15* 16 17 18 19",
            "20 21 22 23 24 25 26",
            "27 28 29 30 31 X .",
            ". . ."}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startDate);
        // Years come with two or four digits: 01/15/22 is read as 2022, and 05/05/2003 is taken as
        // written.
        setStartDate(QString::fromUtf8(c.startDate));
        open();
        EXPECT_EQ(title(), QString::fromUtf8(c.title));
        EXPECT_EQ(month(), c.month);
        // The picture goes by the number of the month shown. Without a start date that is the
        // month of the clock, December.
        EXPECT_EQ(form().ImgCal, Game::parseDate(QString::fromUtf8(c.startDate)).isValid()
                                     ? Game::parseDate(QString::fromUtf8(c.startDate)).month()
                                     : 12);
        EXPECT_EQ(form().LblDate[DateHeader].caption,
                  QStringLiteral("   S   M   T   W   T   F   S   "));
        EXPECT_TRUE(form().LblDate[DateHint].visible) << "the hint shows on opening";
        EXPECT_EQ(form().focus.target, FocusTarget::CmdDate3);
        // open() asserts that the calendar is closed, so each case has to close it again.
        form().onCmdDateClick(DateClose);
    }
}

TEST_F(CalendarTest, MonthAndDayNamesComeFromTheLocale) {
    form().calendar.locale = QLocale(QLocale::German, QLocale::Germany);
    setStartDate(QStringLiteral("05/05/03"));
    open();
    // The title is in capitals while the month label keeps the spelling of the locale, MAI against
    // Mai. The header keeps Sunday in the first column, though a German week starts on Monday: S M
    // D M D F S runs from Sonntag to Samstag.
    EXPECT_EQ(title(), QStringLiteral("MAI 2003"));
    EXPECT_EQ(form().LblDate[DateHeader].caption,
              QStringLiteral("   S   M   D   M   D   F   S   "));
    EXPECT_EQ(form().LblDate[DateMonthName].caption, QStringLiteral("Mai"));
    EXPECT_EQ(form().LblDate[DateYear].caption, QStringLiteral("2003"));
}

TEST_F(CalendarTest, TheMonthButtonsStepAndStopAtJanuary1957) {
    struct Step {
        int button;
        const char* title;
    };
    struct Case {
        const char* startDate;
        const char* opensOn;
        std::vector<Step> steps;
    };
    // Two-digit years fall in different centuries: 57 and 50 are read as 1957 and 1950, 03 and 26
    // as 2003 and 2026. The previous button does nothing once January 1957 is shown, nor in June
    // 1950, which lies before it, while the next button still works there. December steps on into
    // January of the following year.
    const std::vector<Case> cases = {
        {"05/05/03",
         "MAY 2003",
         {{DateNext, "JUNE 2003"}, {DatePrevious, "MAY 2003"}, {DatePrevious, "APRIL 2003"}}},
        {"12/20/26", "DECEMBER 2026", {{DateNext, "JANUARY 2027"}, {DateNext, "FEBRUARY 2027"}}},
        {"02/10/57",
         "FEBRUARY 1957",
         {{DatePrevious, "JANUARY 1957"},
          {DatePrevious, "JANUARY 1957"},
          {DateNext, "FEBRUARY 1957"}}},
        // An older start date opens on its month, but the button goes no further back.
        {"06/01/50", "JUNE 1950", {{DatePrevious, "JUNE 1950"}, {DateNext, "JULY 1950"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startDate);
        setStartDate(QString::fromUtf8(c.startDate));
        open();
        EXPECT_EQ(title(), QString::fromUtf8(c.opensOn));
        // The steps build on each other: each one starts from the month the last one left showing.
        for (const Step& s : c.steps) {
            form().onCmdDateClick(s.button);
            EXPECT_EQ(title(), QString::fromUtf8(s.title));
        }
        form().onCmdDateClick(DateClose);
    }
}

TEST_F(CalendarTest, TheStartDayIsCyanOnlyInItsOwnMonth) {
    setStartDate(QStringLiteral("05/05/03"));
    open();
    // June 2003 starts on a Sunday, so its first week has no blanks and its 5 would carry the mark
    // if only the day number were compared. Stepping back has to draw the mark in May again.
    form().onCmdDateClick(DateNext);
    EXPECT_EQ(title(), QStringLiteral("JUNE 2003"));
    EXPECT_EQ(month()[0], QStringLiteral("1 2 3 4 5 6 7"));
    form().onCmdDateClick(DatePrevious);
    EXPECT_EQ(month()[1], QStringLiteral("4 5* 6 7 8 9 10"));
}

TEST_F(CalendarTest, AMonthThatCannotBeDrawnClosesTheCalendar) {
    setStartDate(QStringLiteral("12/01/9999"));
    open();
    EXPECT_EQ(title(), QStringLiteral("DECEMBER 9999"));
    // The month after December 9999 would lie in the year 10000. Instead of showing it, the
    // calendar closes and empties its title and the long form of the start date, which had been
    // set before.
    form().onCmdDateClick(DateNext);
    EXPECT_FALSE(form().calendar.isOpen());
    EXPECT_TRUE(title().isEmpty());
    EXPECT_TRUE(form().calendar.startDateLong().isEmpty());
}

TEST_F(CalendarTest, ChoosingADayOrXSetsTheStartDate) {
    struct Case {
        const char* before;
        const char* cell; // the text of the cell clicked
        const char* startDate;
        const char* startDateLong;
        const char* weeks;
    };
    // Today is 12/15/2026. 12/01/2026 lies 14 days back, and 14 / 7 + 1 gives 3 weeks. 05/31/2003
    // lies 8599 days back, which is 1228 whole weeks, so the count is 1229. X takes the date away:
    // the text returns to "Start Date", and the long date and the week count are empty.
    const std::vector<Case> cases = {
        {"Start Date", "1", "12/01/26", "12/01/2026", "3  Weeks"},
        {"05/05/03", "31", "05/31/03", "05/31/2003", "1229  Weeks"},
        {"05/05/03", "X", "Start Date", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        setStartDate(QString::fromUtf8(c.before));
        open();
        // The cell is looked up by its text, because the place of a day depends on the weekday its
        // month starts on.
        form().onLblDayClick(cellOf(QString::fromUtf8(c.cell)));
        EXPECT_FALSE(form().calendar.isOpen());
        EXPECT_EQ(board().startDateText(), QString::fromUtf8(c.startDate));
        EXPECT_EQ(form().calendar.startDateLong(), QString::fromUtf8(c.startDateLong));
        EXPECT_EQ(form().calendar.countWeeks(), QString::fromUtf8(c.weeks));
        EXPECT_EQ(form().focus.target, FocusTarget::TxtPlayerf);
    }
}

TEST_F(CalendarTest, AnEmptyCellDoesNothing) {
    setStartDate(QStringLiteral("05/05/03"));
    open();
    // May 2003 starts on a Thursday, in cell 5, so cell 1 is blank.
    form().onLblDayClick(1);
    EXPECT_TRUE(form().calendar.isOpen());
    EXPECT_EQ(board().startDateText(), QStringLiteral("05/05/03"));
}

// A chosen date marks the game changed when it changes the start date: always for a
// saved game, for a new game only when it has players and a date.
TEST_F(CalendarTest, ChoosingMarksTheGameChangedByTheDirtyRule) {
    struct Case {
        const char* name;
        bool saved;
        bool players;
        const char* before;
        const char* cell;
        bool dirty;
    };
    // Without a start date the calendar opens on December 2026, so "7" means 12/07/26. In the last
    // case that date is already set, so choosing it changes nothing. Taking the date away with X
    // marks a saved game changed but not a new one, even when it has players.
    const std::vector<Case> cases = {
        {"new game without players", false, false, "Start Date", "7", false},
        {"new game with players", false, true, "Start Date", "7", true},
        {"new game with players, X", false, true, "12/03/26", "X", false},
        {"saved game", true, false, "Start Date", "7", true},
        {"saved game, X", true, false, "12/03/26", "X", true},
        {"the same date again", true, true, "12/07/26", "7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A path is what makes the game count as saved.
        document().path = c.saved ? tp.programFolder() + QStringLiteral("/Pool.tbx") : "";
        // Names left over from the case before would give players to a case that is meant to have
        // none, so the first two lines are cleared.
        for (int r = 0; r < 2; ++r)
            grid().setTextMatrix(r, 1, QString());
        arrange({c.players ? "Ann | 4" : "|"});
        editName(0);
        // The flag and the button are reset after the lines are laid out, so that what is checked
        // below comes from choosing the day.
        document().dirty = false;
        form().CmdTool[ToolUndoChanges].enabled = false;
        setStartDate(QString::fromUtf8(c.before));
        open();

        form().onLblDayClick(cellOf(QString::fromUtf8(c.cell)));

        EXPECT_EQ(document().dirty, c.dirty);
        // Undo reads the saved file again, so its button comes on only when the game is both
        // changed and saved. The new game with players is changed and still leaves it off.
        EXPECT_EQ(form().CmdTool[ToolUndoChanges].enabled, c.dirty && c.saved);
    }
}

TEST_F(CalendarTest, WeeksAreCountedFromTheStartDateWeekOne) {
    struct Case {
        int days; // start date relative to today
        const char* weeks;
    };
    const QDate today = tp.clock.today();
    // The count is the days since the start divided by 7, cut towards zero, plus 1. A start 7 days
    // ahead gives -1 + 1 = 0, but one 6 days ahead gives 0 + 1 = 1, the same as today, and one 70
    // days back gives 10 + 1 = 11. Only 1 takes the singular.
    for (const Case& c : std::vector<Case>{{7, "0  Weeks"},
                                           {6, "1  Week"},
                                           {0, "1  Week"},
                                           {-6, "1  Week"},
                                           {-7, "2  Weeks"},
                                           {-70, "11  Weeks"}}) {
        SCOPED_TRACE(c.days);
        setStartDate(today.addDays(c.days).toString(QStringLiteral("MM/dd/yy")));
        EXPECT_EQ(form().calendar.countWeeks(), QString::fromUtf8(c.weeks));
    }
    setStartDate(QStringLiteral("Start Date"));
    EXPECT_EQ(form().calendar.countWeeks(), QString());
}

TEST_F(CalendarTest, ClicksAndFocusElsewhereCloseTheCalendar) {
    struct Case {
        const char* name;
        std::function<void(FrmTombolix&)> act;
        bool staysOpen;
    };
    // Focus on the calendar button has to keep the calendar open, because a real click brings the
    // focus first. If the focus closed it, the click that follows would open it again instead of
    // closing it.
    const std::vector<Case> cases = {
        {"another toolbar button gets the focus",
         [](FrmTombolix& f) { f.setFocus(FocusTarget::CmdTool, ToolSave); }, false},
        {"the calendar button gets the focus",
         [](FrmTombolix& f) { f.setFocus(FocusTarget::CmdTool, ToolCalendar); }, true},
        {"the calendar button is clicked", [](FrmTombolix& f) { f.onCmdToolClick(ToolCalendar); },
         false},
        {"the start-date box gets the focus",
         [](FrmTombolix& f) { f.setFocus(FocusTarget::CmbStart); }, false},
        {"the close button", [](FrmTombolix& f) { f.onCmdDateClick(DateClose); }, false},
        {"an editor gets the focus", [](FrmTombolix& f) { f.setFocus(FocusTarget::TxtPlayerf); },
         false},
        {"a scroll bar gets the focus", [](FrmTombolix& f) { f.setFocus(FocusTarget::ScrollHgt); },
         false},
        {"the auto-select button gets the focus",
         [](FrmTombolix& f) { f.setFocus(FocusTarget::CmdAuto); }, false},
        {"the toolbar frame", [](FrmTombolix& f) { f.onFrmToolClick(); }, false},
        {"the game title", [](FrmTombolix& f) { f.onLblGameClick(); }, false},
        {"the notice line", [](FrmTombolix& f) { f.onLblCrClick(); }, false},
        {"the window background", [](FrmTombolix& f) { f.onFormClick(); }, false},
        {"the row-count label", [](FrmTombolix& f) { f.onLblRowMouseDown(); }, false},
        {"the player grid",
         [](FrmTombolix& f) { f.onGridDataMouseDown(MouseButton::Left, 0, 3, 1); }, false},
        {"the selection grid",
         [](FrmTombolix& f) { f.onGridNumMouseDown(MouseButton::Left, 0, 0, 5, QPoint()); }, false},
        {"the mouse over a day",
         [](FrmTombolix& f) { f.onCalendarMouseMove(CalendarPart::Day, 9); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two of the cases leave the calendar open, and open() would fail its first assertion in
        // the case after them.
        if (form().calendar.isOpen())
            form().calendar.close();
        // Each case starts with the focus in the same editor. open() then moves it to CmdDate3, so
        // every focus case below is a real change of focus, even the one that goes back to the
        // editor.
        form().setFocus(FocusTarget::TxtPlayerf);
        open();
        c.act(form());
        EXPECT_EQ(form().calendar.isOpen(), c.staysOpen);
    }
}

// The start-date box opens the calendar as its button does, and gives the focus away.
TEST_F(CalendarTest, TheStartDateBoxOpensTheCalendarWhenItGetsTheFocus) {
    setStartDate(QStringLiteral("05/05/03"));
    // Receiving the focus is enough, no click is needed. The focus ends on CmdDate3, the same
    // place as after opening with the toolbar button.
    form().setFocus(FocusTarget::CmbStart);
    EXPECT_TRUE(form().calendar.isOpen());
    EXPECT_EQ(title(), QStringLiteral("MAY 2003"));
    EXPECT_EQ(form().focus.target, FocusTarget::CmdDate3);
}

TEST_F(CalendarTest, TheMouseHidesTheHintAndSetsTheToolTips) {
    setStartDate(QStringLiteral("05/05/03"));
    open();
    struct Case {
        CalendarPart part;
        int index;
        const char* tip;
    };
    // May 2003 starts in cell 5, so cell 9 shows the 5. The 31 is in cell 35 and the X in cell 36,
    // which leaves cell 37 blank with an empty tip.
    const std::vector<Case> cases = {
        {CalendarPart::Button, DatePrevious, " Previous Month "},
        {CalendarPart::Button, DateNext, " Next Month "},
        {CalendarPart::Button, DateClose, " Close "},
        {CalendarPart::Day, 9, " Click to select (5) "},
        {CalendarPart::Day, 36, " No Date "},
        {CalendarPart::Day, 37, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        // A mouse move hides the hint, so it has to be shown again for each case; otherwise only
        // the first would prove anything.
        form().LblDate[DateHint].visible = true;
        form().onCalendarMouseMove(c.part, c.index);
        EXPECT_FALSE(form().LblDate[DateHint].visible);
        // Buttons and day cells keep their tips in separate arrays, and the index counts within
        // the array the part belongs to.
        const QString tip = c.part == CalendarPart::Button
                                ? form().CmdDate[static_cast<size_t>(c.index)].toolTip
                                : form().LblDay[static_cast<size_t>(c.index)].toolTip;
        EXPECT_EQ(tip, QString::fromUtf8(c.tip));
    }
    // For these parts only the hint is checked: moving over the frame, the picture or a date label
    // hides it just as a button or a day does.
    for (CalendarPart part :
         {CalendarPart::Frame, CalendarPart::Picture, CalendarPart::DateLabel}) {
        form().LblDate[DateHint].visible = true;
        form().onCalendarMouseMove(part, 0);
        EXPECT_FALSE(form().LblDate[DateHint].visible);
    }
}

} // namespace
} // namespace tbx::test
