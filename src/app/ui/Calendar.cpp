/*
 * Runs the start-date calendar and the information bar beside it. Opening and the month buttons go
 * through stepMonth, which puts the month into the board's calendarMonth and triggers the redraw
 * button, and drawMonth fills the title and day cells from it. A click on a day turns the cell's
 * index back into a date with the same weekday offset that drawMonth used, so the two must stay in
 * step. The title's month is what stepping and clicking start from, while the marked day decides
 * which cell is coloured and where the calendar opens.
 */
#include "Calendar.h"

#include "app/FrmTombolix.h"
#include "platform/Clock.h"

namespace tbx {

namespace {

// Doubles as a marker: dayClick and mouseMove recognise the cell that clears the date by this
// caption.
const QString kNoDate = QStringLiteral("X");

// Where the player count sits in the information bar, and where it goes so the weeks
// show instead.
constexpr int kCountTop = 60;
constexpr int kCountOutOfSight = -300;

QDate firstOfMonth(const QDate& d) {
    return QDate(d.year(), d.month(), 1);
}

} // namespace

void Calendar::layoutFrame() {
    constexpr Colour kOutline = 0x00CFCFBE;
    f.ShpDate[0] = Shape{{30, 30, 2100, 2325}, kOutline, 4};
    f.ShpDate[1] = Shape{{0, 0, 2145, 2370}, f.board.colours.text, 1};
    f.ShpDate[2] = Shape{{60, 60, 2025, 2250}, f.board.colours.text, 1};
    f.ShpDate[3] = Shape{{120, 435, 1905, 1815}, f.board.colours.text, 1};
    f.LineDate = Line{240, 720, 1880, 720};

    f.CmdDate[DatePrevious].rect = {130, 130, 180, 210};
    f.CmdDate[DateNext].rect = {1830, 130, 180, 210};
    f.CmdDate[DateClose].rect = {1260, 2040, 420, 150};
    f.CmdDate[DateClose].caption = QStringLiteral("---");
    f.CmdDate[DateRedraw].rect = {-1000, -1000, 15, 15};

    // The title sits between the month buttons, centred on the frame.
    Label& title = f.LblDate[DateTitle];
    title.rect = {330, 150, 1485, 225};
    title.bold = true;
    f.LblDate[DateMonthName].visible = false;
    f.LblDate[DateYear].visible = false;
    f.LblDate[DateStart].visible = false;
    Label& header = f.LblDate[DateHeader];
    header.rect = {120, 490, 1905, 195};
    header.bold = true;
    // The hint lies across the row of day names, which is why it starts hidden and goes away at
    // the first mouse movement.
    Label& hint = f.LblDate[DateHint];
    hint.rect = {165, 540, 1815, 220};
    hint.caption = QStringLiteral("Click on a day to select");
    hint.backColor = 0x00FFFF00;
    hint.transparent = false;
    hint.border = true;
    hint.visible = false;
}

// Cells are numbered from 1, so the list has one entry more than there are days to show, and entry
// 0 stays hidden as the template. Cell 10 falls in the third column of the second row: left 205 +
// 2 * 260 = 725, top 780 + 1 * 250 = 1030.
void Calendar::createDayLabels() {
    Label cell;
    cell.rect = {205, 780, 180, 195};
    cell.bold = true;
    cell.visible = false;
    f.LblDay.assign(DayCells + 1, cell);
    for (int i = 1; i <= DayCells; ++i) {
        Label& day = f.LblDay[static_cast<size_t>(i)];
        day.visible = true;
        day.rect.left = cell.rect.left + ((i - 1) % DaysPerWeek) * 260;
        day.rect.top = cell.rect.top + ((i - 1) / DaysPerWeek) * 250;
    }
}

bool Calendar::isOpen() const {
    return f.FrmDate.visible;
}

void Calendar::close() {
    f.FrmDate.visible = false;
}

void Calendar::open() {
    // Without a start date in the game a day marked earlier must not decide the month, so it is
    // forgotten and the step below goes to the current month.
    if (!f.board.game().startDate)
        emptyDateLabels();
    // The title names the month after the start date's; stepping back shows the start date's.
    setTitle(m_marked ? std::optional<QDate>(firstOfMonth(*m_marked).addMonths(1)) : std::nullopt);
    // For a start date in March the title was just set to April, and this step draws March. The
    // frame is made visible only afterwards, so the first-year limit in stepMonth does not apply
    // and an older start date can still be shown.
    stepMonth(-1);
    f.LblDate[DateHint].visible = true;
    f.FrmDate.visible = true;
    f.setFocus(FocusTarget::CmdDate3);
}

void Calendar::buttonClick(int index) {
    switch (index) {
    case DatePrevious:
        stepMonth(-1);
        break;
    case DateNext:
        stepMonth(1);
        break;
    case DateClose:
        close();
        f.done(FocusAfter::VisibleEditor);
        break;
    case DateRedraw:
        drawMonth();
        break;
    default:
        break;
    }
}

void Calendar::stepMonth(int months) {
    const bool open = isOpen();
    const bool back = months < 0;
    // The limit holds only for stepping back in an open calendar; January 1957 is the last month
    // reached that way.
    if (back && open && m_titleMonth && *m_titleMonth == QDate(CalendarFirstYear, 1, 1))
        return;
    Board& b = f.board;
    // With no month in the title the step count is ignored and the current month is taken.
    b.calendarMonth =
        m_titleMonth ? m_titleMonth->addMonths(months) : firstOfMonth(f.platform.clock.today());
    if (back && open && b.calendarMonth.isValid() && b.calendarMonth.year() < CalendarFirstYear)
        return;
    buttonClick(DateRedraw);
}

// The month must be the first day of its month, since dayClick adds days to it. The name and year
// labels are hidden and only hold the pieces that the title joins in capitals.
void Calendar::setTitle(std::optional<QDate> month) {
    m_titleMonth = month;
    Label* labels = f.LblDate.data();
    if (!month) {
        labels[DateTitle].caption.clear();
        return;
    }
    labels[DateMonthName].caption = locale.standaloneMonthName(month->month());
    labels[DateYear].caption = QString::number(month->year());
    labels[DateTitle].caption =
        locale.toUpper(labels[DateMonthName].caption + QLatin1Char(' ') + labels[DateYear].caption);
}

void Calendar::emptyDateLabels() {
    m_titleMonth.reset();
    for (int i : {DateTitle, DateMonthName, DateYear})
        f.LblDate[static_cast<size_t>(i)].caption.clear();
    m_marked.reset();
}

// Dropping the title's month and the marked day as well lets the next step begin from the current
// month instead of the one that failed.
void Calendar::fail() {
    close();
    emptyDateLabels();
}

void Calendar::drawMonth() {
    const QDate month = f.board.calendarMonth;
    // Years past 9999 cannot be written as dates of the game file.
    if (!month.isValid() || month.year() < 1 || month.year() > 9999 ||
        f.LblDay.size() <= static_cast<size_t>(DayCells)) {
        fail();
        return;
    }
    setTitle(firstOfMonth(month));
    f.ImgCal = month.month();
    // Day names, Sunday first.
    QStringList names;
    // Qt numbers the days from Monday 1 to Sunday 7, so Sunday is taken first to match the columns
    // of the cells.
    for (int day : {7, 1, 2, 3, 4, 5, 6})
        names << locale.standaloneDayName(day, QLocale::NarrowFormat);
    f.LblDate[DateHeader].caption =
        QStringLiteral("   ") + names.join(QStringLiteral("   ")) + QStringLiteral("   ");

    // Today is coloured only while no day is marked.
    const QDate marked = m_marked ? *m_marked : f.platform.clock.today();
    const int days = month.daysInMonth();
    // Gives the cell of day 1, provided calendarMonth is the first of its month, as stepMonth sets
    // it. Sunday is 7 in Qt, and 7 % 7 + 1 = 1; Saturday gives 6 + 1 = 7.
    const int first = month.dayOfWeek() % DaysPerWeek + 1; // 1 Sunday .. 7 Saturday
    for (int i = 1; i <= DayCells; ++i) {
        Label& cell = f.LblDay[static_cast<size_t>(i)];
        cell.foreColor = DayText;
        // The days fill the cells from first to days + first - 1, and the next one is the "X". A
        // month of 31 days starting on Saturday ends in cell 37 with the "X" in 38, the last cell
        // there is.
        if (i < first || i > days + first) {
            cell.caption.clear();
        } else if (i == days + first) {
            cell.caption = kNoDate;
        } else {
            const int day = i - first + 1;
            cell.caption = QString::number(day);
            if (QDate(month.year(), month.month(), day) == marked)
                cell.foreColor = DayMarked;
        }
    }
}

void Calendar::dayClick(int index) {
    if (index < 1 || index > DayCells || f.LblDay.size() <= static_cast<size_t>(index))
        return;
    Board& b = f.board;
    const QString text = f.LblDay[static_cast<size_t>(index)].caption;
    // Cells before the first day and after the "X" have no caption, and a click on them leaves the
    // calendar open.
    if (text.isEmpty() || !m_titleMonth)
        return;
    std::optional<QDate>& start = b.game().startDate;
    // A copy is needed, because start refers to the game's own date and changes below.
    const std::optional<QDate> before = start;
    if (text == kNoDate) {
        start.reset();
        emptyDateLabels();
    } else {
        const int first = m_titleMonth->dayOfWeek() % DaysPerWeek + 1;
        // Reverses the layout of drawMonth: in a month starting on Saturday first is 7, so cell 10
        // is three days after the 1st, the 4th.
        const QDate day = m_titleMonth->addDays(index - first);
        m_marked = day;
        // The game keeps the date as its two-digit year reads.
        const QDate kept = Game::parseDate(day.toString(QStringLiteral("MM/dd/yy")));
        start = kept.isValid() ? std::optional<QDate>(kept) : std::nullopt;
    }
    close();
    // Picking the date the game already has closes the calendar without marking a change. A game
    // with a file goes through markChanged, while a new game becomes dirty only when it has
    // players and a date was set, not when the date was cleared.
    if (start != before) {
        if (!f.document.path.isEmpty())
            f.workspace.markChanged(Change::KeepingLines);
        else if (b.hasPlayers() && start)
            f.document.dirty = true;
    }
    f.done(FocusAfter::VisibleEditor);
}

void Calendar::mouseMove(CalendarPart part, int index) {
    f.LblDate[DateHint].visible = false;
    if (part == CalendarPart::Button) {
        // Indexed by button number; the redraw button comes after these three and gets no tip.
        static const char* const kTips[] = {" Previous Month ", " Next Month ", " Close "};
        if (index >= DatePrevious && index <= DateClose)
            f.CmdDate[static_cast<size_t>(index)].toolTip = QString::fromUtf8(kTips[index]);
        return;
    }
    // Index 0 is the template and is passed over.
    if (part != CalendarPart::Day || index < 1 || f.LblDay.size() <= static_cast<size_t>(index))
        return;
    Label& cell = f.LblDay[static_cast<size_t>(index)];
    if (cell.caption.isEmpty())
        cell.toolTip.clear();
    else if (cell.caption == kNoDate)
        cell.toolTip = QStringLiteral(" No Date ");
    else
        cell.toolTip = QStringLiteral(" Click to select (") + cell.caption + QStringLiteral(") ");
}

QString Calendar::countWeeks() const {
    return Game::weeksText(f.board.game().startDate, f.platform.clock.today());
}

// Written from the marked day with its full year, so it can differ from the date the game keeps.
QString Calendar::startDateLong() const {
    return m_marked ? m_marked->toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// The information bar.

void InfoBar::menuClick(int index) {
    // Other items of this menu change neither the check marks nor the bar.
    if (index != InfosPlayers && index != InfosStartDate && index != InfosWeeks)
        return;
    MenuArray& items = f.menus.MnuInfos;
    for (int i : {InfosPlayers, InfosStartDate, InfosWeeks})
        items[static_cast<size_t>(i)].checked = i == index;
    Label& count = f.LblPlayers[InfoPlayers];
    switch (index) {
    case InfosPlayers:
        count.rect.top = kCountTop;
        break;
    // The weeks are counted afresh at this moment, and the player count is moved away so that they
    // show. Choosing the start date leaves the count where it was.
    case InfosWeeks:
        countWeeks();
        count.rect.top = kCountOutOfSight;
        break;
    default:
        break;
    }
    const bool startDate = index == InfosStartDate;
    f.CmbStart.visible = startDate;
    f.CmdTool[ToolCalendar].visible = startDate;
}

void InfoBar::countWeeks() {
    m_weeks = f.calendar.countWeeks();
}

void InfoBar::labelClick(int index) {
    if (index != InfoPlayers)
        return;
    // These two come before the commit, so the automatic draw stops even when the typed text is
    // refused and the menu stays shut.
    f.autoPicture = AutoPicture::Normal;
    f.autoSelect.stop();
    if (!f.editors.commitOrStay())
        return;
    showMenu();
}

void InfoBar::showNearest() {
    // The focus is settled before the other window is asked for, and it moves even when no handler
    // is set. showDrawLog works the same way.
    f.done(FocusAfter::VisibleEditor);
    if (f.showNearest)
        f.showNearest();
}

void InfoBar::showDrawLog() {
    f.done(FocusAfter::VisibleEditor);
    if (f.showDrawLog)
        f.showDrawLog();
}

void InfoBar::showMenu() {
    f.toolbar.popupBelow(ToolInfoMenu, "MnuInfo",
                         PopupChoice{QStringLiteral("MnuInfos"), InfosClose});
}

} // namespace tbx
