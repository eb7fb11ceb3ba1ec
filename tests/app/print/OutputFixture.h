#pragma once

#include "support/BoardSetup.h"
#include "support/PlayerGridFixture.h"

#include <QDir>
#include <QFile>

namespace tbx::test {

// A started window whose game "Pool" has a file, so its outputs have a per-game
// folder beside the program; dates in English.
class OutputTest : public PlayerGridTest {
protected:
    void SetUp() override {
        PlayerGridTest::SetUp();
        form().calendar.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        document().path = tp.programFolder() + QStringLiteral("/Pool.tbx");
        board().game().name = QStringLiteral("Pool");
        board().game().title = QStringLiteral("POOL NIGHT");
    }

    QString gameFolder() const { return tp.programFolder() + QStringLiteral("/Pool"); }

    void writeComments(const QByteArray& text) {
        QDir().mkpath(gameFolder());
        QFile file(gameFolder() + QStringLiteral("/Pool.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    void setToday(int year, int month, int day) {
        tp.clock.current = QDateTime(QDate(year, month, day), QTime(10, 0));
    }

    // Without the cells of its earlier state: the start date set as the calendar does.
    void setStartDate(const QDate& date) {
        putStartDate(board(), date.toString(QStringLiteral("MM/dd/yy")));
    }
};

} // namespace tbx::test
