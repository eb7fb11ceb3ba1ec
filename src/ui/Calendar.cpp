/*
 * Hides the calendar and words the weeks since the start date.
 */
#include "Calendar.h"

#include "app/FrmTombolix.h"
#include "platform/Clock.h"

namespace tbx {

void Calendar::close() {
    f.FrmDate.visible = false;
}

void Calendar::createDayLabels() {}

QString Calendar::countWeeks() const {
    const QDate start = GameFile::parseDate(f.board.startDate);
    if (!start.isValid())
        return {};
    // The running week counts: 10 days give 1, then 2. Three days ahead divides to 0 and still
    // gives 1.
    qint64 n = start.daysTo(f.platform.clock.today()) / 7;
    if (n >= 0)
        ++n;
    if (n == 1)
        return QStringLiteral("1  Week");
    if (n < 0)
        return QStringLiteral("0  Weeks");
    return QString::number(n) + QStringLiteral("  Weeks");
}

} // namespace tbx
