/*
 * Checks the players CSV in both directions: bytes read into players or refusals, accepted players
 * added to a game, and a game written out. readPlayersCsv only checks against the game it is
 * given, and addPlayers is the step that changes one. A failure concerns the file, a refusal one
 * row, and an overflow the number of players; each of them makes the import unacceptable. The last
 * test feeds the writer's output to the reader, so a change to the quoting or the apostrophe guard
 * on one side needs its match on the other.
 */
#include "game/PlayersCsv.h"

#include <gtest/gtest.h>

// This overload too must be visible from the namespace of QString, or GoogleTest would not pick it
// up for the names and reasons compared below.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace tbx {

// These two stand in tbx and not in the unnamed namespace below, because argument-dependent lookup
// searches the namespace of the printed type and would not find them there.
inline void PrintTo(const CsvRefusal& r, std::ostream* os) {
    *os << r.line << ": " << r.reason.toStdString();
}
inline void PrintTo(const CsvPlayer& p, std::ostream* os) {
    *os << p.line << ": " << p.name.toStdString() << " |";
    for (int n : p.picks)
        *os << ' ' << n;
}

namespace {

// A ten-column game up to 50 of 24 empty lines.
Game tenUpTo50() {
    return Game(10, MinRows, 50);
}

// The default game is built anew for each call, so a test that passes none is checked against ten
// picks from 1 to 50 and 24 empty lines.
PlayersImport read(const QByteArray& bytes, const Game& game = tenUpTo50()) {
    return readPlayersCsv(bytes, game);
}

std::vector<int> upTo(int last) {
    std::vector<int> out;
    for (int n = 1; n <= last; ++n)
        out.push_back(n);
    return out;
}

// One row after a header, checked with the rules typing follows.
TEST(PlayersCsvTest, EachRowIsCheckedWithTheRulesOfTyping) {
    // name and picks matter only while refused is empty, since a refused row must yield no player
    // at all.
    struct Case {
        QByteArray row;
        QString name{};           // the player read, when the row passes
        std::vector<int> picks{}; // its picks
        QString refused{};        // else why the row is refused
    };
    // Empty fields are skipped and the picks close up, so "Ann,,5,,9," gives 5 and 9. A leading
    // apostrophe is dropped where it guards a formula: "'+1" becomes "+1" and "''=x" becomes
    // "'=x", while "'Ann" keeps its own. Where Game::storedName cuts a long name or strips hidden
    // characters in front, a row with such a name is refused, so no name is altered unnoticed.
    const std::vector<Case> cases = {
        {"Ann,3,8,12", "Ann", {3, 8, 12}},
        {"  Ann  , 3 ,8 ", "Ann", {3, 8}},
        {"\"Smith, Ann\",3", "Smith, Ann", {3}},
        {"\"Ann \"\"Ace\"\"\",3", "Ann \"Ace\"", {3}},
        {"Ann,07,50", "Ann", {7, 50}},
        {"Ann,,5,,9,", "Ann", {5, 9}},
        {"Ann", "Ann", {}},
        {"Zo\xc3\xab,1", QStringLiteral("Zo\u00eb"), {1}},
        {"Fifteen letters,1", "Fifteen letters", {1}},
        {"'=SUM(A1:A9),3", "=SUM(A1:A9)", {3}},
        {"'+1,3", "+1", {3}},
        {"''=x,3", "'=x", {3}},
        {"'Ann,3", "'Ann", {3}},
        {"1,2,3", "1", {2, 3}},
        {",3,8", {}, {}, "no name"},
        {"Sixteen letters!,1", {}, {}, "the name is longer than 15 characters"},
        {"\"Ann\nSmith\",1", {}, {}, "the name holds a line break"},
        {"Ann\x07,1", {}, {}, "the name holds a control character"},
        // Names keep no invisible characters in front, and the formula guard is
        // looked for past them.
        {"\xef\xbb\xbf+Ann,5", {}, {}, "the name begins with an invisible character (U+FEFF)"},
        {"\xe2\x80\x8b"
         "Ann,5",
         {},
         {},
         "the name begins with an invisible character (U+200B)"},
        {"'\xe2\x80\x8b=x,5", {}, {}, "the name begins with an invisible character (U+200B)"},
        {"\xf3\xa0\x80\x81"
         "Ann,5",
         {},
         {},
         "the name begins with an invisible character (U+E0001)"},
        {"'\xc2\xa0@x,5", {}, {}, "the name begins with an invisible character (U+00A0)"},
        {"Ann\xe2\x80\x8b,5", QStringLiteral("Ann\u200b"), {5}},
        {"'\xe2\x80\x8b"
         "Ann,5",
         QStringLiteral("'\u200bAnn"),
         {5}},
        // A row written with the other separator is no name; in quotes it is one.
        {"Bob;3;4",
         {},
         {},
         "the name \"Bob;3;4\" holds numbers after \";\", but the fields of this file are "
         "separated by \",\""},
        {"Bob; 3.5 ;;",
         {},
         {},
         "the name \"Bob; 3.5 ;;\" holds numbers after \";\", but the fields of this file are "
         "separated by \",\""},
        {"\"Bob;3;4\",5", "Bob;3;4", {5}},
        {"Bob;Jr,5", "Bob;Jr", {5}},
        {"Bob;;,5", "Bob;;", {5}},
        // Every text that is no pick is told in one wording.
        {"Ann,x7", {}, {}, "\"x7\" is not a pick from 1 to 50"},
        {"Ann,-1", {}, {}, "\"-1\" is not a pick from 1 to 50"},
        {"Ann,1.5", {}, {}, "\"1.5\" is not a pick from 1 to 50"},
        {"Ann,\x1b[2J", {}, {}, QStringLiteral("\"\ufffd[2J\" is not a pick from 1 to 50")},
        {"Ann,0", {}, {}, "\"0\" is not a pick from 1 to 50"},
        {"Ann,51", {}, {}, "\"51\" is not a pick from 1 to 50"},
        {"Ann,99999999999", {}, {}, "\"99999999999\" is not a pick from 1 to 50"},
        {"Ann,12,5,12,12", {}, {}, "12 is there twice"},
        {"Ann,1,2,3,4,5,6,7,8,9,10,11", {}, {}, "11 picks, the game takes 10"},
        {"Ann,x,053,4,4",
         {},
         {},
         "\"x\" is not a pick from 1 to 50; \"053\" is not a pick from 1 to 50; 4 is there twice"},
        {"Ann\xff,1", {}, {}, "the row is not UTF-8 text; save the file in UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        const PlayersImport import = read("Name,Picks\r\n" + c.row + "\r\n");
        ASSERT_FALSE(import.failure);
        EXPECT_EQ(import.headerLine, 1);
        if (c.refused.isEmpty()) {
            EXPECT_EQ(import.players, std::vector<CsvPlayer>({{2, c.name, c.picks}}));
            EXPECT_TRUE(import.refused.empty());
            EXPECT_TRUE(import.acceptable());
        } else {
            EXPECT_TRUE(import.players.empty());
            // A row gives one refusal however much is wrong with it, its reasons joined by "; ". A
            // repeated number is named once: 12,5,12,12 gives a single "12 is there twice".
            EXPECT_EQ(import.refused, std::vector<CsvRefusal>({{2, c.refused}}));
            EXPECT_FALSE(import.acceptable());
        }
    }
}

// Rows are told by the line of the file they start on, whatever ends the lines and
// however many lines a quoted field takes; blank lines and empty rows are skipped.
TEST(PlayersCsvTest, RowsAreToldByTheLineTheyStartOn) {
    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        SCOPED_TRACE(end == "\r\n" ? "CR LF" : end == "\n" ? "LF" : "CR");
        QByteArray file = "\xEF\xBB\xBFName;Pick 1;Pick 2" + end + end + "\"Ann" + end +
                          "Smith\";3;4" + end + "Bob;5;55" + end + ";;" + end +
                          "\"Cy; Jr\";1;\"2\"";
        const PlayersImport import = read(file);
        ASSERT_FALSE(import.failure);
        EXPECT_EQ(import.separator, ';');
        EXPECT_EQ(import.headerLine, 1);
        EXPECT_EQ(import.refused,
                  std::vector<CsvRefusal>({{3, "the name holds a line break"},
                                           {5, "\"55\" is not a pick from 1 to 50"}}));
        // The semicolon inside the quotes belongs to the name, and a number in quotes is still a
        // pick.
        EXPECT_EQ(import.players, std::vector<CsvPlayer>({{7, "Cy; Jr", {1, 2}}}));
    }
}

TEST(PlayersCsvTest, TheSeparatorAndTheHeaderAreFoundFromTheFirstRow) {
    struct Case {
        QByteArray file;
        char separator;
        int headerLine;
        size_t players;
    };
    // Numbers in the first row do not rule out a header. Under a title such as Player or Name, or
    // an empty one, columns numbered 1, 2, 3 are titles too. The same numbers after Ann are her
    // picks, and Player followed by 1 and 3 is read as a player of that name. Where the row has no
    // separator at all, the comma is reported.
    const std::vector<Case> cases = {
        {"Ann,1,2\nBob,3", ',', 0, 2},
        {"Ann;1;2\nBob;3", ';', 0, 2},
        {"\"Smith; Ann\",1\nBob,3", ',', 0, 2},   // a separator inside quotes does not count
        {"\"Smith, Ann\";1;2\nBob;3", ';', 0, 2}, //
        {"\n\nName\nAnn\nBob", ',', 3, 2},        // a name's title alone
        {"Ann\nBob", ',', 0, 2},                  // names alone
        {"Player,First,Second\nAnn,1,2", ',', 1, 1},
        {"Player,1,2,3\nAnn,1,2", ',', 1, 1},    // the picks' columns numbered
        {"players;1;2;3;;\nAnn;1;2", ';', 1, 1}, //
        {"Name,1,Matches\nAnn,1,0", ',', 1, 1},  //
        {",1,2\nAnn,1,2", ',', 1, 1},            //
        {"Ann,1,2,3,4,5\nBob,1,2", ',', 0, 2},   // a player picking 1, 2, 3...
        {"Player,1,3\nBob,1,2", ',', 0, 2},      // not in order from 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const PlayersImport import = read(c.file);
        ASSERT_FALSE(import.failure);
        EXPECT_EQ(import.separator, c.separator);
        EXPECT_EQ(import.headerLine, c.headerLine);
        EXPECT_EQ(import.players.size(), c.players);
        EXPECT_TRUE(import.refused.empty());
    }
}

TEST(PlayersCsvTest, AFileThatIsNoPlayersFileIsRefusedAsAWhole) {
    struct Case {
        const char* what;
        QByteArray file;
        CsvRefusal failure;
    };
    const QString quotes = QStringLiteral(
        "the quotes do not match (a quote inside a field is written twice, and a field that "
        "starts with a quote ends with one)");
    // The binary and UTF-16 contents hold zero bytes, so their lengths are given; without them
    // QByteArray would stop at the first zero. The literal is split before the A because A is a
    // hex digit and would be taken into the \xFE escape. The last case is one byte over the limit.
    const std::vector<Case> cases = {
        {"empty", "", {0, "the file is empty"}},
        {"a byte-order mark and blank lines", "\xEF\xBB\xBF \r\n\r\n", {0, "the file is empty"}},
        {"binary", QByteArray("PK\x03\x04\0\0Ann,1", 11), {0, "the file is not a CSV text file"}},
        {"UTF-16",
         QByteArray("\xFF\xFE"
                    "A\0n\0n\0",
                    8),
         {0, "the file is UTF-16 text; save it as CSV in UTF-8 and import that"}},
        {"a quote inside a field", "Ann,1\nB\"ob\",2\n", {2, quotes}},
        {"text after a closing quote", "Ann,1\n\n\"Bob\"x,2\n", {3, quotes}},
        {"a quote never closed",
         "Ann,1\n\"Bob,2\nCy,3\n",
         {2, "a quoted field that starts on this "
             "line is never closed"}},
        {"too big",
         QByteArray(PlayersCsvMaxBytes + 1, 'a'),
         {0, "the file is larger than 2 MB; a players file is far smaller"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlayersImport import = read(c.file);
        ASSERT_TRUE(import.failure);
        EXPECT_EQ(*import.failure, c.failure);
        // problems() returns the failure as its only entry, so a caller can show that one list
        // whatever went wrong.
        EXPECT_EQ(import.problems(), std::vector<CsvRefusal>({c.failure}));
        EXPECT_FALSE(import.acceptable());
    }
    // A header and nothing else holds no player to import.
    const PlayersImport header = read("Name,Pick 1\r\n,\r\n");
    // The file could be read, so there is no failure, yet there is nothing to import. A caller has
    // to ask acceptable() and not just look at failure.
    EXPECT_FALSE(header.failure);
    EXPECT_FALSE(header.acceptable());
    EXPECT_EQ(header.problems(), std::vector<CsvRefusal>({{0, "the file holds no players"}}));
}

// The players go after the last player, and an import that does not fit into 264
// lines is refused whole.
TEST(PlayersCsvTest, PlayersGoAfterTheLastPlayerAndOnlyWhenAllFit) {
    Game game(5, MaxRows, 54);
    game.lines[249].name = QStringLiteral("Last");
    auto players = [](int n) {
        QByteArray file;
        for (int i = 1; i <= n; ++i)
            file += "P" + QByteArray::number(i) + ",1\r\n";
        return file;
    };
    // All 15 rows are read and none is refused; what stops the import is the overflow alone.
    const PlayersImport tooMany = read(players(15), game);
    EXPECT_EQ(tooMany.players.size(), 15u);
    EXPECT_FALSE(tooMany.acceptable());
    EXPECT_EQ(tooMany.overflow, "15 players do not fit: a game holds at most 264 lines, and after "
                                "its last player (line 250) there is room for 14 more");
    // addPlayers returns no positions for an import that is not acceptable and leaves the game as
    // it was.
    EXPECT_TRUE(addPlayers(game, tooMany).empty());
    EXPECT_EQ(game.playerCount(), 1) << "nothing is half imported";

    const PlayersImport fits = read(players(14), game);
    ASSERT_TRUE(fits.acceptable());
    // firstPosition is an index, not a line number: the 14 players take 250 to 263, the last index
    // of a full game.
    EXPECT_EQ(fits.firstPosition, 250);
    EXPECT_EQ(addPlayers(game, fits).back(), 263);
    EXPECT_EQ(game.lines[263].name, "P14");

    // The 24 lines of this game are no limit, since a game can grow to 264. With no last player to
    // count from, the message leaves out the remaining room.
    EXPECT_EQ(read(players(265), tenUpTo50()).overflow,
              "265 players do not fit: a game holds at most 264 lines");
}

// Imported lines end as typed ones: in the lines after the last player, growing the
// game, with the picks of drawn numbers matched and complete lines complete.
TEST(PlayersCsvTest, AddedPlayersAreMatchedLikeTypedOnes) {
    Game game(5, MinRows, 54);
    game.lines[0].name = QStringLiteral("Ann");
    game.lines[0].picks[0] = Pick{9, false};
    game.lines[3].picks[1] = Pick{7, false}; // picks without a player stay
    game.lines[22].name = QStringLiteral("Zed");
    game.lines[23].picks[0] = Pick{44, false}; // and make way for the first new player
    // The numbers are drawn before the import and none is toggled after it, so the matches
    // expected below can only come from addPlayers.
    for (int n : {1, 2, 3, 4, 5})
        game.toggleDrawn(n);
    const PlayersImport import = read("Bob,1,2,3,4,5\nCy,5,40\nDi\n", game);
    ASSERT_TRUE(import.acceptable());

    // Zed at index 22 is the last player, so the three go to 23, 24 and 25. The game starts with
    // 24 lines and has to grow by two.
    EXPECT_EQ(addPlayers(game, import), std::vector<int>({23, 24, 25}));
    EXPECT_EQ(game.lineCount(), 26);
    EXPECT_EQ(game.lines[3].picks[1], (Pick{7, false}));
    EXPECT_EQ(game.lines[23].name, "Bob");
    EXPECT_TRUE(game.isComplete(23));
    // 5 is drawn and 40 is not, so just the first pick is matched; the other columns hold default
    // picks.
    EXPECT_EQ(game.lines[24].picks, std::vector<Pick>({{5, true}, {40, false}, {}, {}, {}}));
    EXPECT_EQ(game.lines[25].name, "Di");
    EXPECT_FALSE(game.lines[25].hasPicks());
    // A row without picks still gets a line with all five columns, the same shape as the lines the
    // game was made with.
    EXPECT_EQ(game.lines[25].picks.size(), 5u);
    EXPECT_EQ(game.playerCount(), 5);
}

TEST(PlayersCsvTest, TheExportIsUtf8WithAHeaderAndFormulaSafeNames) {
    Game game(5, MinRows, 54);
    const std::pair<const char*, std::vector<int>> lines[] = {
        {"Ann", {3, 8, 0, 20}}, {"=SUM(A1)", {1}}, {"Smith, \"Al\"", {}}, {"Zo\xc3\xab", {2}}};
    size_t i = 0;
    for (const auto& [name, picks] : lines) {
        // i * 2 puts the names at 0, 2, 4 and 6. The lines between them leave no rows in the
        // export.
        game.lines[i * 2].name = QString::fromUtf8(name); // every other line is empty
        for (size_t c = 0; c < picks.size(); ++c)
            game.lines[i * 2].picks[c].number = picks[c];
        ++i;
    }
    game.toggleDrawn(3);
    game.toggleDrawn(20);
    // Ann's 0 in the third column is written as an empty field, so 20 stays under "Pick 4", and
    // her two matches are 3 and 20. Quotes inside a name are doubled, and a name that begins with
    // = gets an apostrophe in front so that a spreadsheet takes it as text.
    EXPECT_EQ(writePlayersCsv(game),
              QByteArray("\xEF\xBB\xBF\"Name\",\"Pick 1\",\"Pick 2\",\"Pick 3\",\"Pick 4\","
                         "\"Pick 5\",\"Matches\"\r\n"
                         "\"Ann\",3,8,,20,,2\r\n"
                         "\"'=SUM(A1)\",1,,,,,0\r\n"
                         "\"Smith, \"\"Al\"\"\",,,,,,0\r\n"
                         "\"Zo\xc3\xab\",2,,,,,0\r\n"));
}

// What one program writes, the other reads back as it was: every name, however a
// spreadsheet would take it, and every pick, the "Matches" column left out.
TEST(PlayersCsvTest, AnExportImportsBackAsItWas) {
    Game game(20, 30, 54);
    // The names begin with =, +, - and @, some already behind an apostrophe or a hidden character,
    // and others hold quotes or either separator. "Bob;3;4" would be refused as a bare field and
    // comes back only because the writer puts names in quotes.
    const char* names[] = {"=1+1",        "+31 6 1234", "-minus",          "@home",
                           "'=quoted",    "''+two",     "Smith, Ann",      "semi;colon",
                           "Ann \"Ace\"", "Zo\xc3\xab", "'plain",          "x",
                           "Bob;3;4",     "Bob,3,4",    "'\xe2\x80\x8b+x", "'\xef\xbb\xbf@x"};
    std::vector<CsvPlayer> expected;
    int line = 2;
    for (size_t i = 0; i < std::size(names); ++i) {
        PlayerLine& l = game.lines[i];
        l.name = QString::fromUtf8(names[i]);
        // Every third line is full with 20 picks and the others have i of them. Shifting by i
        // gives the lines different numbers, at most 20 + 15 = 35, which stays within 54.
        std::vector<int> picks = upTo(static_cast<int>(i % 3 == 0 ? 20 : i));
        // The game gets its shifted numbers before picks itself is shifted. The other way round
        // the shift would be added twice and the game would differ from what is expected.
        for (size_t c = 0; c < picks.size(); ++c)
            l.picks[c].number = picks[c] + static_cast<int>(i);
        for (int& n : picks)
            n += static_cast<int>(i);
        // Rows count from 2, after the header. One line a player holds because none of these names
        // contains a line break.
        expected.push_back({line++, l.name, picks});
    }
    // 12 is on several lines, so their "Matches" field is not 0, and reading it as a pick would
    // show up in the comparison.
    game.toggleDrawn(12);
    // The file is read against a new, empty game, so the names and picks compared can come from
    // the bytes alone. Its 24 lines have room for the 16 players.
    const PlayersImport import = read(writePlayersCsv(game), Game(20, MinRows, 54));
    ASSERT_TRUE(import.acceptable())
        << (import.problems().empty() ? std::string()
                                      : import.problems().front().reason.toStdString());
    EXPECT_EQ(import.headerLine, 1);
    EXPECT_EQ(import.players, expected);
}

} // namespace
} // namespace tbx
