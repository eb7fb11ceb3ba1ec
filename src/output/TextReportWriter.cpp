/*
 * Builds the report as a list of lines and joins them into bytes only at the end, so an exception
 * on the way leaves no half report. textReport works from top to bottom, and the options decide
 * whether the grid, the row range and the comments appear. Columns are kept by counting
 * characters, so the helpers pad names and numbers to fixed widths. writeTextReport has the whole
 * text ready before it looks at the target folder, and returns an AppError thrown on the way.
 */
#include "TextReportWriter.h"

#include "ReportTexts.h"
#include "game/GameFiles.h"
#include "game/SelectionGrid.h"
#include "game/TextValue.h"
#include "platform/AppError.h"
#include "platform/FileSystem.h"

#include <QFileInfo>

namespace tbx {

namespace {

const QString kRule(72, QLatin1Char('_'));
constexpr int kZone = 14;
constexpr int kCommentWidth = 75;

// One report line as a line printer with print zones writes it.
class PrintLine {
public:
    // Moves to the next print zone: columns 1, 15, 29, ...
    PrintLine& zone() {
        const int column = static_cast<int>(m_text.size()) + 1;
        // Even at the start of a zone this moves on to the next one: an empty text gets 14 blanks
        // (column 1 to 15), 13 characters get one, and 14 characters get 14 (column 15 to 29).
        const int next = ((column - 1) / kZone + 1) * kZone + 1;
        m_text += QString(next - column, QLatin1Char(' '));
        return *this;
    }
    PrintLine& spaces(int n) {
        m_text += QString(n, QLatin1Char(' '));
        return *this;
    }
    PrintLine& text(const QString& t) {
        m_text += t;
        return *this;
    }
    const QString& str() const { return m_text; }

private:
    QString m_text;
};

QString chopTrailingBlanks(QString s) {
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

QString rightAligned2(const QString& number) {
    return number.size() >= 2 ? number : QString(2 - number.size(), QLatin1Char(' ')) + number;
}

// The name padded to 15 characters and a blank; one character less when the match
// count has two digits, so the picks stay in their columns.
QString nameField(const QString& name, bool wideCount) {
    // With a one-digit count the result has 16 characters for names of up to 15: a name of 5 gets
    // a blank, 9 underscores and the separator. A longer name is not cut and pushes the picks to
    // the right.
    const int length = static_cast<int>(name.size());
    QString padding;
    if (length <= 12)
        padding = QLatin1Char(' ') + QString(14 - length, QLatin1Char('_'));
    else if (length == 13)
        padding = QStringLiteral(" _");
    else if (length == 14)
        padding = QStringLiteral(" ");
    QString separator = QStringLiteral(" ");
    // "(10)" is one character longer than "(9)", so one is given back: the last of the padding, or
    // the separator when a name of 15 or more has no padding.
    if (wideCount) {
        if (padding.isEmpty())
            separator.clear();
        else
            padding.chop(1);
    }
    return name + padding + separator;
}

// The line at game position i: its number, match count, padded name and the picks
// still to be drawn, right-aligned by its number.
QString playerLine(const Game& game, const PlayerLine& l, int i) {
    // With its two-digit number a pick takes 5 columns in a game of up to 10 columns, and 3 in a
    // wider one.
    const QString pickGap = game.columns() <= 10 ? QStringLiteral("   ") : QStringLiteral(" ");
    QString line = QString::number(i) + QStringLiteral(".-");
    if (l.isPlayer()) {
        const int matches = l.matches();
        line += QLatin1Char('(') + numberText(matches) + QLatin1Char(')');
        line += nameField(l.name, matches >= 10);
        for (const Pick& pick : l.picks) {
            if (pick.number != 0 && !pick.matched)
                line += rightAligned2(numberText(pick.number)) + pickGap;
        }
    }
    const int indent = i <= 9 ? 2 : (i <= 99 ? 1 : 0);
    return PrintLine().spaces(indent).text(chopTrailingBlanks(line)).str();
}

} // namespace

QByteArray textReport(const Game& game, const OutputOptions& o, const ReportContext& context) {
    QStringList out;
    auto write = [&](const QString& line) { out << line; };

    // Header.
    write(QString());
    write(PrintLine().zone().text(game.title).str());
    write(kRule);
    write(QString());

    // The numbers still to be drawn, the drawn ones blanked.
    if (o.selectionGrid) {
        for (int r = 0; r < SelectionRows; ++r) {
            QString row;
            for (int c = 1; c <= SelectionColumns; ++c) {
                const int number = numberAt(r, c);
                switch (game.state(number)) {
                // A number fills four columns, so neighbours out of the game join into one
                // unbroken line; column 18 gets only two underscores, with no gap after it.
                case NumberState::OutOfGame:
                    row += c == 18 ? QStringLiteral("__") : QStringLiteral("____");
                    break;
                case NumberState::Drawn:
                    row += QStringLiteral("    ");
                    break;
                case NumberState::Open:
                    row += rightAligned2(numberText(number)) + QStringLiteral("  ");
                    break;
                }
            }
            write(PrintLine().spaces(1).text(chopTrailingBlanks(row)).str());
        }
        write(kRule);
        write(QString());
    }

    // Date line.
    const QLocale& locale = context.locale;
    QString d = reportTexts::todayText(context.today, locale);
    const QString weeks = Game::weeksText(game.startDate, context.today);
    const QString players = Game::playerCountText(game.playerCount());
    if (game.startDate) {
        // The long month name is used only when neither weeks nor players follow. A weeks text of
        // "0  Weeks" still counts here, although it is left out of the line below.
        const QString format = players.isEmpty() && weeks.isEmpty() ? QStringLiteral("MMMM d, yyyy")
                                                                    : QStringLiteral("MMM d, yyyy");
        d = QStringLiteral("Start: ") + locale.toString(*game.startDate, format) +
            QStringLiteral(" | ") + d;
    }
    if (!weeks.isEmpty() && weeks != QLatin1String("0  Weeks"))
        d += QStringLiteral(" | ") + weeks;
    if (!players.isEmpty())
        d += QStringLiteral(" | ") + players;
    // A line of up to 30 characters is moved 26 columns in; a longer one starts at the left edge.
    if (d.size() <= 30)
        d = QString(26, QLatin1Char(' ')) + d;
    write(d);
    write(kRule);
    write(QString());

    // Player lines, in game order.
    if (o.rowsMode || !players.isEmpty()) {
        const int rows = game.lineCount();
        // Lines are numbered from 1, so the range is held to 1..rows before i - 1 serves as an
        // index: 0 to 500 with 40 rows becomes 1 to 40. A range that starts after its end writes
        // nothing.
        const int first = o.rowsMode ? std::max(1, o.from) : 1;
        const int last = o.rowsMode ? std::min(rows, o.to) : rows;
        for (int i = first; i <= last; ++i) {
            const PlayerLine& line = game.lines[static_cast<size_t>(i - 1)];
            if (!line.isPlayer() && !o.rowsMode)
                continue;
            write(playerLine(game, line, i));
        }
    }

    // Footer.
    const QString notice = gamefiles::noticeLine();
    write(kRule);
    write(QString());
    write(PrintLine().zone().zone().text(QStringLiteral(" TOMBOLIX")).str());
    write(PrintLine().zone().spaces(2).text(notice).str());
    write(PrintLine().zone().spaces(9).text(QLatin1Char(' ') + gamefiles::makerWebAddress()).str());

    // Comments, without the lines that explain the file.
    if (o.comments && context.commentsPath) {
        write(kRule);
        const std::optional<QStringList> lines =
            reportTexts::readCommentsFile(*context.commentsPath);
        // A comments file that cannot be read fails the whole report instead of just leaving the
        // comments out.
        if (!lines)
            throw AppError(err::PathFileAccess, QStringLiteral("Path/File access error"));
        for (const QString& line : *lines) {
            if (gamefiles::isInstructionLine(line))
                continue;
            if (line.size() <= kCommentWidth)
                write(line);
            else
                out << reportTexts::wrapCommentLine(line, kCommentWidth);
        }
    }

    QByteArray bytes;
    for (const QString& line : out) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<AppError> writeTextReport(FileSystem& fs, const Game& game,
                                        const OutputOptions& options, const ReportContext& context,
                                        const QString& path) {
    try {
        const QByteArray text = textReport(game, options, context);
        if (!fs.isDir(QFileInfo(path).absolutePath()))
            return AppError(err::PathNotFound, QStringLiteral("Path not found"));
        return fs.writeFile(path, text).failure;
    } catch (const AppError& e) {
        return e;
    }
}

} // namespace tbx
