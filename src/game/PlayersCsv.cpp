#include "PlayersCsv.h"

#include "CsvRows.h"
#include "TextValue.h"

#include <QByteArrayView>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <csv.h>
#include <limits>
#include <set>
#include <utility>

namespace tbx {

namespace {

// A text of the file as a reason quotes it: on one line, without control characters
// (a terminal would run them), and cut when long.
QString quoted(const QString& text) {
    constexpr int kShown = 20;
    QString shown = text.size() > kShown ? text.left(kShown) + QChar(0x2026) : text;
    for (QChar& ch : shown) {
        if (ch.category() == QChar::Other_Control || ch == QChar::LineSeparator ||
            ch == QChar::ParagraphSeparator)
            ch = QChar::ReplacementCharacter;
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// A leading apostrophe the writer puts before a name a spreadsheet would run as a
// formula; any further apostrophes belong to the name. Spreadsheets look past
// characters that show nothing, so the check looks at the first one that shows.
bool startsLikeFormula(const QString& text) {
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('\''))
            ++i;
        else if (const qsizetype hidden = firstVisible(text.mid(i)); hidden > 0)
            i += hidden;
        else
            break;
    }
    if (i >= text.size())
        return false;
    const QChar ch = text[i];
    return ch == QLatin1Char('=') || ch == QLatin1Char('+') || ch == QLatin1Char('-') ||
           ch == QLatin1Char('@');
}

std::optional<QString> utf8(const QByteArray& bytes) {
    if (!QByteArrayView(bytes).isValidUtf8())
        return std::nullopt;
    // A byte-order mark at the start of a field is part of the name, not a note on
    // the encoding: it is shown in the reason the name is refused, never dropped.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool isTitle(const QString& field, const char* title) {
    return field.compare(QLatin1String(title), Qt::CaseInsensitive) == 0;
}

// The titles a name's column goes by, or none at all.
bool isNameTitle(const QString& field) {
    static const char* const kTitles[] = {"Name",        "Names",        "Player", "Players",
                                          "Player Name", "Player Names", "Member", "Members"};
    return field.isEmpty() || std::any_of(std::begin(kTitles), std::end(kTitles),
                                          [&field](const char* t) { return isTitle(field, t); });
}

// A header row: no whole number in it, and picks' titles after the name or the name's
// title alone; or the picks' columns numbered 1, 2, 3... after the name's title. A
// first row of data always holds a pick or is just a name; a player may well pick
// 1, 2, 3..., but is rarely called "Player".
bool isHeader(std::vector<QString> fields) {
    while (fields.size() > 1 && fields.back().isEmpty())
        fields.pop_back();
    if (fields.size() > 2 && isTitle(fields.back(), "Matches"))
        fields.pop_back();
    bool numbered = fields.size() > 1 && isNameTitle(fields.front());
    for (size_t i = 1; i < fields.size() && numbered; ++i)
        numbered = fields[i] == numberText(static_cast<int>(i));
    if (numbered)
        return true;
    bool titled = false;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (isNumberText(fields[i]))
            return false;
        titled = titled || (i > 0 && !fields[i].isEmpty());
    }
    return titled || isTitle(fields.front(), "Name");
}

// Checks one row with the rules typing follows; the player, or the reasons it is refused.
struct RowCheck {
    CsvPlayer player;
    QStringList reasons;
};

// A whole or decimal number, as a pick written in a spreadsheet's other format is.
bool looksLikeNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?$"));
    return number.match(text.trimmed()).hasMatch();
}

// A name without quotes that goes on with the other separator and numbers ("Bob;3;4"
// in a comma-separated file) is a row written with another separator than the file's
// first row, not a name: a program writing such a name puts it in quotes.
bool holdsFieldsOfTheOtherSeparator(const QString& name, char separator) {
    const QChar other = QLatin1Char(separator == ',' ? ';' : ',');
    const QStringList parts = name.split(other);
    return parts.size() > 1 &&
           std::all_of(parts.begin() + 1, parts.end(),
                       [](const QString& part) {
                           return part.trimmed().isEmpty() || looksLikeNumber(part);
                       }) &&
           std::any_of(parts.begin() + 1, parts.end(), looksLikeNumber);
}

QString codePoint(const QString& text) {
    const char32_t ch = text.size() > 1 && text[0].isHighSurrogate()
                            ? QChar::surrogateToUcs4(text[0], text[1])
                            : text[0].unicode();
    return QStringLiteral("U+%1").arg(static_cast<uint>(ch), 4, 16, QLatin1Char('0')).toUpper();
}

QString checkedName(const QString& field, bool quotedField, char separator, QStringList& reasons) {
    QString name = field.trimmed();
    if (name.startsWith(QLatin1Char('\'')) && startsLikeFormula(name))
        name = name.mid(1);
    if (name.isEmpty()) {
        reasons << QStringLiteral("no name");
        return name;
    }
    // Typing drops such characters; a file that brings them in is told, since the
    // name would not be the one the file holds.
    if (firstVisible(name) > 0)
        reasons << QStringLiteral("the name begins with an invisible character (%1)")
                       .arg(codePoint(name));
    if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
        reasons << QStringLiteral("the name holds a line break");
    else if (std::any_of(name.begin(), name.end(),
                         [](QChar ch) { return ch.category() == QChar::Other_Control; }))
        reasons << QStringLiteral("the name holds a control character");
    if (reasons.isEmpty() && Game::storedName(name) != name)
        reasons << QStringLiteral("the name is longer than %1 characters").arg(NameLengthMax);
    if (!quotedField && holdsFieldsOfTheOtherSeparator(name, separator))
        reasons << QStringLiteral("the name %1 holds numbers after \"%2\", but the fields of this "
                                  "file are separated by \"%3\"")
                       .arg(quoted(name))
                       .arg(QLatin1Char(separator == ',' ? ';' : ','))
                       .arg(QLatin1Char(separator));
    return name;
}

RowCheck checkRow(const Game& game, const CsvRow& row, const std::vector<QString>& fields,
                  char separator, int ignoredColumn) {
    RowCheck out;
    out.player.line = row.line;
    out.player.name = checkedName(fields.front(), row.nameQuoted, separator, out.reasons);
    // One wording for every text that is no pick, whatever is wrong with it.
    const auto notAPick = [&game](const QString& text) {
        return QStringLiteral("%1 is not a pick from 1 to %2")
            .arg(quoted(text))
            .arg(game.highest());
    };

    // The reasons about picks, told in the order of their fields.
    std::vector<std::pair<size_t, QString>> reasons;
    // Every pick is taken into one line, so that the game's own check finds those
    // above the highest number and those there twice.
    PlayerLine picked;
    std::vector<size_t> fieldOf;
    for (size_t i = 1; i < fields.size(); ++i) {
        const QString text = fields[i].trimmed();
        if (text.isEmpty() || static_cast<int>(i) == ignoredColumn)
            continue;
        bool fits = false;
        const int number = isNumberText(text) ? text.toInt(&fits) : 0;
        if (!isNumberText(text) || (fits && number == 0)) {
            reasons.emplace_back(i, notAPick(text));
            continue;
        }
        picked.picks.push_back(Pick{fits ? number : std::numeric_limits<int>::max(), false});
        fieldOf.push_back(i);
    }
    std::set<int> twice;
    for (size_t col = 0; col < picked.picks.size(); ++col) {
        const int number = picked.picks[col].number;
        switch (game.checkPick(picked, static_cast<int>(col), number)) {
        case PickRefusal::AboveHighest:
            reasons.emplace_back(fieldOf[col], notAPick(fields[fieldOf[col]].trimmed()));
            break;
        case PickRefusal::UsedInLine:
            if (twice.insert(number).second)
                reasons.emplace_back(fieldOf[col], QStringLiteral("%1 is there twice").arg(number));
            break;
        case PickRefusal::None:
            out.player.picks.push_back(number);
            break;
        }
    }
    std::stable_sort(reasons.begin(), reasons.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [field, reason] : reasons)
        out.reasons << reason;
    const int picks = static_cast<int>(picked.picks.size());
    if (picks > game.columns())
        out.reasons << QStringLiteral("%1 picks, the game takes %2").arg(picks).arg(game.columns());
    return out;
}

QString overflowText(const PlayersImport& import) {
    const int players = static_cast<int>(import.players.size());
    const int room = MaxRows - import.firstPosition;
    QString text = QStringLiteral("%1 players do not fit: a game holds at most %2 lines")
                       .arg(players)
                       .arg(MaxRows);
    if (import.firstPosition > 0)
        text += QStringLiteral(", and after its last player (line %1) there is room for %2 more")
                    .arg(import.firstPosition)
                    .arg(room);
    return text;
}

} // namespace

bool PlayersImport::acceptable() const {
    return !failure && refused.empty() && overflow.isEmpty() && !players.empty();
}

std::vector<CsvRefusal> PlayersImport::problems() const {
    if (failure)
        return {*failure};
    std::vector<CsvRefusal> out;
    if (!overflow.isEmpty())
        out.push_back(CsvRefusal{0, overflow});
    out.insert(out.end(), refused.begin(), refused.end());
    if (out.empty() && players.empty())
        out.push_back(CsvRefusal{0, QStringLiteral("the file holds no players")});
    return out;
}

PlayersImport readPlayersCsv(const QByteArray& file, const Game& game) {
    PlayersImport out;
    QByteArrayView bytes(file);
    if (bytes.size() > PlayersCsvMaxBytes) {
        out.failure = CsvRefusal{0, QStringLiteral("the file is larger than %1 MB; a players file "
                                                   "is far smaller")
                                        .arg(PlayersCsvMaxBytes / (1024 * 1024))};
        return out;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        out.failure = CsvRefusal{
            0, QStringLiteral("the file is UTF-16 text; save it as CSV in UTF-8 and import that")};
        return out;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (isBlankLine(bytes)) {
        out.failure = CsvRefusal{0, QStringLiteral("the file is empty")};
        return out;
    }
    if (bytes.contains('\0')) {
        out.failure = CsvRefusal{0, QStringLiteral("the file is not a CSV text file")};
        return out;
    }
    out.separator = findSeparator(bytes);
    CsvRows parsed = parseCsvRows(bytes, out.separator);
    if (parsed.failure) {
        out.failure = parsed.failure;
        return out;
    }

    int ignoredColumn = -1; // the "Matches" column of a file this program wrote
    bool first = true;
    for (const CsvRow& row : parsed.rows) {
        std::vector<QString> fields;
        fields.reserve(row.fields.size());
        bool text = true;
        for (const QByteArray& field : row.fields) {
            const std::optional<QString> decoded = utf8(field);
            text = text && decoded.has_value();
            fields.push_back(decoded ? decoded->trimmed() : QString());
        }
        if (text &&
            std::all_of(fields.begin(), fields.end(), [](const QString& f) { return f.isEmpty(); }))
            continue;
        if (std::exchange(first, false) && text && isHeader(fields)) {
            out.headerLine = row.line;
            if (fields.size() > 1 &&
                fields.back().compare(QLatin1String("Matches"), Qt::CaseInsensitive) == 0)
                ignoredColumn = static_cast<int>(fields.size()) - 1;
            continue;
        }
        if (!text) {
            out.refused.push_back(CsvRefusal{
                row.line, QStringLiteral("the row is not UTF-8 text; save the file in UTF-8")});
            continue;
        }
        RowCheck checked = checkRow(game, row, fields, out.separator, ignoredColumn);
        if (checked.reasons.isEmpty())
            out.players.push_back(std::move(checked.player));
        else
            out.refused.push_back(CsvRefusal{row.line, checked.reasons.join(QStringLiteral("; "))});
    }
    out.firstPosition = game.lastPlayerPosition() + 1;
    if (out.firstPosition + static_cast<qsizetype>(out.players.size()) > MaxRows)
        out.overflow = overflowText(out);
    return out;
}

std::vector<int> addPlayers(Game& game, const PlayersImport& import) {
    std::vector<int> positions;
    if (!import.acceptable())
        return positions;
    const int needed = import.firstPosition + static_cast<int>(import.players.size());
    while (game.lineCount() < needed) {
        PlayerLine empty;
        empty.picks.resize(static_cast<size_t>(game.columns()));
        game.lines.push_back(std::move(empty));
    }
    int position = import.firstPosition;
    for (const CsvPlayer& player : import.players) {
        // The line after the last player holds no player; picks a file left on it
        // without one make way for the player's own.
        PlayerLine& line = game.lines[static_cast<size_t>(position)];
        line.name = Game::storedName(player.name);
        std::fill(line.picks.begin(), line.picks.end(), Pick{});
        for (size_t c = 0; c < player.picks.size() && c < line.picks.size(); ++c)
            line.picks[c] = Pick{player.picks[c], game.isDrawn(player.picks[c])};
        positions.push_back(position++);
    }
    return positions;
}

QByteArray writePlayersCsv(const Game& game) {
    // The byte-order mark makes spreadsheets read the names as UTF-8 rather than in
    // the system's old code page; readers of this program skip it.
    QByteArray out("\xEF\xBB\xBF");
    auto field = [&out](const QString& text) {
        const QByteArray bytes = text.toUtf8();
        QByteArray written(bytes.size() * 2 + 2, Qt::Uninitialized);
        written.resize(static_cast<qsizetype>(
            csv_write(written.data(), written.size(), bytes.constData(), bytes.size())));
        out += written;
    };
    const QByteArray lineEnd("\r\n");
    field(QStringLiteral("Name"));
    for (int c = 1; c <= game.columns(); ++c) {
        out += ',';
        field(QStringLiteral("Pick %1").arg(c));
    }
    out += ',';
    field(QStringLiteral("Matches"));
    out += lineEnd;
    for (const PlayerLine& line : game.lines) {
        if (!line.isPlayer())
            continue;
        field(startsLikeFormula(line.name) ? QLatin1Char('\'') + line.name : line.name);
        for (const Pick& pick : line.picks) {
            out += ',';
            if (pick.number != 0)
                out += numberText(pick.number).toLatin1();
        }
        out += ',';
        out += numberText(line.matches()).toLatin1();
        out += lineEnd;
    }
    return out;
}

} // namespace tbx
