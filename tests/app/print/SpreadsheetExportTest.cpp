/*
 * Builds the spreadsheet of a game in memory and checks its cells, formats and picture, then
 * writes real workbooks to see what is saved, refused or cancelled. buildSheet() gives the sheet
 * that tests look through by row and column, counted from 1; exportTo() writes it to a given path,
 * and createInGameFolder() puts it in the game's folder and reports failures in a message. The
 * three take a progress object, which here records the steps or cancels at a chosen one. Expected
 * rows follow from the layout: the selection grid moves the first player line from row 6 to row
 * 11.
 */
#include "OutputFixture.h"

#include "app/print/SpreadsheetExport.h"

#include <QFileInfo>

namespace tbx::test {
namespace {

using sheet::Sheet;

// Records what the export shows and cancels at the n-th check when asked to.
class RecordingProgress final : public OutputProgress {
public:
    // The share is written with two decimals, so a third appears as 0.33.
    void phase(const QString& text, double share) override {
        shown << QStringLiteral("%1 %2").arg(text).arg(share, 0, 'f', 2);
    }
    void linesBegin(const QString& statusText) override { shown << statusText; }
    void lineWalked(int walked, int total) override {
        shown << QStringLiteral("%1%").arg(percent(walked, total));
    }
    // Counts first and compares then, so the first check is number 1 and a cancelAt of 0 is never
    // met. The answer is true at a single check and false again after it, so an export has to stop
    // at the first true.
    bool cancelRequested() const override { return ++checks == cancelAt; }
    QStringList shown;
    // mutable because the const query has to count its own calls.
    mutable int checks = 0;
    int cancelAt = 0; // 0: never
};

// Gives a cell's value as text. A missing cell and one without a value both come out empty, and
// the number 7 reads like the text 7, so a test that cares about the difference has to look at the
// variant itself.
QString shown(const Sheet& s, int row, int col) {
    const sheet::Cell* c = s.find(row, col);
    if (!c)
        return {};
    if (const double* n = std::get_if<double>(&c->value))
        return QString::number(*n);
    if (const QString* t = std::get_if<QString>(&c->value))
        return *t;
    return {};
}

bool filled(const Sheet& s, int row, int col, sheet::Colour colour) {
    const sheet::Cell* c = s.find(row, col);
    return c && c->format.fill == colour;
}

// A cell counts as boxed when laying the box format over its own format changes nothing. Its fill,
// number format and other settings therefore do not matter to the answer.
bool boxed(const Sheet& s, int row, int col, sheet::Colour colour) {
    const sheet::Cell* c = s.find(row, col);
    return c && c->format == [&] {
        sheet::Format f = c->format;
        f.overlay(sheet::Format::box(colour));
        return f;
    }();
}

constexpr sheet::Colour kSilver = 0x00C0C0C0;
// Red is in the lowest byte, so this is full red and green with half blue: a pale yellow.
constexpr sheet::Colour kPale = 0x0080FFFF;

class SpreadsheetExportTest : public OutputTest {
protected:
    // buildSheet() returns an optional, so an export that gives no sheet fails the EXPECT. The
    // empty sheet handed back in that case lets the caller go on without reading an empty
    // optional.
    Sheet build(const OutputOptions& o = {}) {
        RecordingProgress progress;
        std::optional<Sheet> s = SpreadsheetExport(form().workspace).buildSheet(o, progress);
        EXPECT_TRUE(s);
        return s ? *s : Sheet{};
    }
    QString sheetPath() const { return gameFolder() + QStringLiteral("/Pool.xlsx"); }
    void withoutEmblem() {
        // A folder in the emblem's place: the file can be neither read nor written.
        QDir().mkpath(tp.programFolder() + QStringLiteral("/Tombolix.bmp"));
    }
};

TEST_F(SpreadsheetExportTest, TenColumnsWithTheSelectionGridAndNoEmblem) {
    // Has to come before build(), which would otherwise write the missing emblem file and place
    // the picture.
    withoutEmblem();
    arrange({"Ann | 7* 12 33", "Bob | 5 9 41"});
    const Sheet s = build();
    EXPECT_FALSE(s.picture);
    EXPECT_EQ(shown(s, 1, 8), QStringLiteral("POOL NIGHT"));
    // The numbers start in column 4, so k of the first row is in column 3 + k. Ten in a row put 51
    // to 54 in row 7, and six silver cells fill that row up to column 13.
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(shown(s, 2, 3 + k), QString::number(k));
    for (int k = 51; k <= 54; ++k)
        EXPECT_EQ(shown(s, 7, 4 + k - 51), QString::number(k));
    for (int col = 8; col <= 13; ++col) {
        EXPECT_TRUE(filled(s, 7, col, kSilver)) << col;
        EXPECT_TRUE(boxed(s, 7, col, 0)) << col;
        EXPECT_EQ(shown(s, 7, col), QString());
    }
    EXPECT_FALSE(s.find(7, 14));
    EXPECT_TRUE(filled(s, 2, 10, kPale)) << "7 is selected";
    EXPECT_EQ(shown(s, 8, 2), QString()) << "no emblem, no maker's name under it";
    EXPECT_EQ(shown(s, 3, 2), QStringLiteral("Tombolix"));
    EXPECT_EQ(shown(s, 4, 2), QStringLiteral("Velmora Software"));
    // Three semicolons leave the sections of a number format empty: the cell keeps its value but
    // shows nothing.
    EXPECT_EQ(s.find(8, 7)->format.numberFormat, QStringLiteral(";;;"));
    EXPECT_EQ(shown(s, 10, 6), QStringLiteral("Tuesday, December 15th"));
    EXPECT_EQ(shown(s, 10, 12), QStringLiteral("2  Players"));
    EXPECT_TRUE(s.comment(10, 1));
    EXPECT_EQ(shown(s, 11, 1), QStringLiteral("1"));
    // The dot after the line number comes from the format and is not part of the value.
    EXPECT_EQ(s.find(11, 1)->format.numberFormat, QStringLiteral("###."));
    EXPECT_EQ(shown(s, 11, 3), QStringLiteral(" Ann"));
    EXPECT_EQ(shown(s, 11, 4), QStringLiteral("7"));
    EXPECT_TRUE(filled(s, 11, 4, kPale));
    EXPECT_EQ(shown(s, 12, 3), QStringLiteral(" Bob"));
    for (int col = 2; col <= 13; ++col)
        EXPECT_TRUE(boxed(s, 12, col, 0)) << col;
    // The last player is in row 12. The footer begins two rows further down and ends in row 16.
    EXPECT_EQ(shown(s, 14, 7), QStringLiteral("TOMBOLIX"));
    EXPECT_EQ(shown(s, 16, 7), QStringLiteral("https://tombolix.velmora.example/"));
    EXPECT_EQ(s.find(16, 7)->link, QStringLiteral("https://tombolix.velmora.example/"));
    EXPECT_EQ(s.lastRow(), 16);
    // The rule under the header, along row 9 from B to the column before N.
    for (int col = 2; col <= 13; ++col)
        EXPECT_EQ(s.find(9, col)->format.borderBottom, 0u) << col;
    EXPECT_FALSE(s.find(9, 14));
}

TEST_F(SpreadsheetExportTest, TwentyColumnsFillTheGridBlockWithSilver) {
    board().applyPlayerColumns(20);
    arrange({"Ann | 1 2 3"});
    const Sheet s = build();
    EXPECT_EQ(shown(s, 1, 13), QStringLiteral("POOL NIGHT"));
    EXPECT_EQ(shown(s, 2, 4), QStringLiteral("1"));
    EXPECT_EQ(shown(s, 2, 23), QStringLiteral("20"));
    EXPECT_EQ(shown(s, 3, 23), QStringLiteral("40"));
    // 54 is 2 * 20 + 14, so the last number is the fourteenth of the third row, in column 3 + 14 =
    // 17, and six silver cells follow it.
    EXPECT_EQ(shown(s, 4, 17), QStringLiteral("54"));
    for (int col = 18; col <= 23; ++col)
        EXPECT_TRUE(filled(s, 4, col, kSilver)) << col;
    // The block still reaches down to row 7 as it does with ten columns. No numbers are left for
    // these rows, so they are silver from end to end.
    for (int row = 5; row <= 7; ++row) {
        for (int col = 4; col <= 23; ++col)
            EXPECT_TRUE(filled(s, row, col, kSilver)) << row << "," << col;
    }
    EXPECT_EQ(shown(s, 2, 2), QStringLiteral("Tombolix"));
    EXPECT_EQ(shown(s, 3, 2), QStringLiteral("Velmora Software"));
    EXPECT_EQ(shown(s, 8, 2), QStringLiteral("Velmora Software")) << "under the emblem";
    // The emblem's place is not blocked in this test, so the picture is there. The ASSERT keeps
    // the next line from reading an empty picture.
    ASSERT_TRUE(s.picture);
    EXPECT_EQ(s.picture->link, QStringLiteral("https://tombolix.velmora.example/"));
    EXPECT_DOUBLE_EQ(s.columnWidth(4), 2.57);
    EXPECT_DOUBLE_EQ(s.columnWidth(2), 3);
    EXPECT_DOUBLE_EQ(s.columnWidth(3), 15);
}

TEST_F(SpreadsheetExportTest, SheetNames) {
    EXPECT_EQ(sheetNameFor(QString(30, QLatin1Char('g'))), QString(30, QLatin1Char('g')));
    // The name has 35 characters. Its first 27 and three dots make 30, the longest length kept
    // whole in the check above.
    EXPECT_EQ(sheetNameFor(QStringLiteral("A game name of thirty-five letters") + QLatin1Char('!')),
              QStringLiteral("A game name of thirty-five ..."));
    // Brackets, colon and slash are not allowed in a sheet name and become underscores one for
    // one, as do the apostrophes at both ends.
    EXPECT_EQ(sheet::acceptableSheetName(QStringLiteral("'Pool [2026]: a/b'")),
              QStringLiteral("_Pool _2026__ a_b_"));
}

TEST_F(SpreadsheetExportTest, RowsMarkingModesAndNarrowGames) {
    struct Case {
        const char* name;
        int columns;
        MarkingMode mode;
        OutputOptions options;
    };
    // The values stand for rows mode, first line, last line, selection grid and comments, in that
    // order.
    const OutputOptions rows3{true, 3, 3, false, false};
    for (const Case& c : {Case{"5 columns, highlight", 5, MarkingMode::Highlight, {}},
                          Case{"6 columns, delete", 6, MarkingMode::Delete, {}},
                          Case{"rows 3 to 3", 10, MarkingMode::Highlight, rows3}}) {
        SCOPED_TRACE(c.name);
        board().applyPlayerColumns(c.columns);
        setMarkingMode(c.mode);
        arrange({"Ann | 3* 4", "Bob | 5", "Cy | 3* 6"});
        OutputOptions options = c.options;
        // The marking goes into the options as well as into the form, so that the two agree.
        options.marking = c.mode;
        const Sheet s = build(options);
        // The date line is in row 10 with the selection grid and in row 5 without it; the players
        // start right below.
        const int first = c.options.selectionGrid ? 11 : 6;
        if (c.options.rowsMode) {
            EXPECT_EQ(shown(s, first, 1), QStringLiteral("3"));
            EXPECT_EQ(shown(s, first, 3), QStringLiteral(" Cy"));
            EXPECT_EQ(shown(s, first + 2, 7), QStringLiteral("TOMBOLIX"));
            // This case has ten columns and prints Cy's line alone, so the checks on Ann's pick
            // and on the filler columns do not apply.
            continue;
        }
        const int pick = 4; // D: Ann's 3, matched
        EXPECT_EQ(shown(s, first, pick), QStringLiteral("3")) << "the value stays";
        const sheet::Format& f = s.find(first, pick)->format;
        if (c.mode == MarkingMode::Highlight) {
            EXPECT_EQ(f.fill, kPale);
            EXPECT_FALSE(f.numberFormat);
        } else {
            // Delete leaves the number in the cell and hides it through the format, without a
            // fill.
            EXPECT_FALSE(f.fill);
            EXPECT_EQ(f.numberFormat, QStringLiteral(";;;"));
        }
        // Picks start in column 4, so five of them end in column 8 and six in column 9. Filler
        // cells with cyan boxes take the rest up to column 13, the width of a game with ten
        // columns.
        const int widenFrom = c.columns == 5 ? 9 : 10;
        for (int row = first; row < first + 3; ++row) {
            for (int col = widenFrom; col <= 13; ++col)
                EXPECT_TRUE(boxed(s, row, col, 0x00FFFF00)) << row << "," << col;
            // The last pick touches the filler, and its own box must stay black on that side too.
            EXPECT_TRUE(boxed(s, row, widenFrom - 1, 0)) << row;
        }
    }
}

TEST_F(SpreadsheetExportTest, TextIsNeverAFormula) {
    // Given as typed, the first two names could be taken for formulas and the third for a number.
    // They must be stored as strings, while the picks beside them stay numbers.
    arrange({"=HYPERLINK(\"x\") | 3", "+cmd | 4", "12 | 5"});
    writeComments("=1+1\r\n@SUM(A1)\r\n");
    const Sheet s = build();
    for (int row : {11, 12, 13}) {
        const sheet::Cell* name = s.find(row, 3);
        ASSERT_TRUE(name);
        EXPECT_TRUE(std::holds_alternative<QString>(name->value)) << row;
        EXPECT_TRUE(std::holds_alternative<double>(s.find(row, 4)->value)) << row;
    }
    EXPECT_EQ(shown(s, 11, 3), QStringLiteral(" =HYPERLINK(\"x\")"));
    EXPECT_EQ(shown(s, 13, 3), QStringLiteral(" 12"));
    // Three players end in row 13, the footer takes rows 15 to 17 and the rule row 18. Comments
    // get no leading blank as names do, so being stored as a string is what keeps these two from
    // acting as formulas.
    EXPECT_EQ(shown(s, 19, 2), QStringLiteral("=1+1"));
    EXPECT_EQ(shown(s, 20, 2), QStringLiteral("@SUM(A1)"));
}

TEST_F(SpreadsheetExportTest, CommentsWrapAt114AndBoldFontStopsAtThem) {
    arrange({"Ann | 3"});
    form().options.setBoldFont(true);
    // 300 characters wrap into 114 + 114 + 72. The line with TOMBOLIX is dropped without leaving a
    // row, so the short line follows directly in row 15.
    writeComments(QByteArray(300, 'c') + "\r\nTOMBOLIX says hi\r\nshort line\r\n");
    const Sheet s = build(OutputOptions{false, 1, 1, false, true});
    // Date row 5, Ann 6, footer 8 to 10, rule on 11, comments from 12.
    EXPECT_EQ(s.find(11, 2)->format.borderBottom, 0u);
    EXPECT_EQ(shown(s, 12, 2), QString(114, QLatin1Char('c')));
    EXPECT_EQ(shown(s, 13, 2), QString(114, QLatin1Char('c')));
    EXPECT_EQ(shown(s, 14, 2), QString(72, QLatin1Char('c')));
    EXPECT_EQ(shown(s, 15, 2), QStringLiteral("short line"));
    EXPECT_EQ(s.lastRow(), 15);
    EXPECT_EQ(s.find(12, 2)->format.bold, false);
    EXPECT_EQ(s.find(6, 3)->format.bold, true) << "player rows are bold";
    EXPECT_EQ(s.find(9, 7)->format.bold, false) << "the notice line is not";
}

TEST_F(SpreadsheetExportTest, ProgressAndCancelAtEveryCheck) {
    arrange({"Ann | 3", "Bob | 4"});
    writeComments("hello\r\n");
    RecordingProgress progress;
    SpreadsheetExport exporter(form().workspace);
    ASSERT_EQ(exporter.exportTo({}, sheetPath(), progress).outcome, ExportOutcome::Saved);
    QStringList expected = {QStringLiteral("Preparing Spreadsheet... 0.00"),
                            QStringLiteral("Preparing Spreadsheet... 0.33"),
                            QStringLiteral("Preparing Spreadsheet... 0.67"),
                            QStringLiteral("Preparing Spreadsheet... 1.00"),
                            QStringLiteral("Building Spreadsheet...")};
    // The expected percentages come from the same function the recorder uses, so what is checked
    // is the number and order of the steps and not the rounding.
    for (int k = 1; k <= 24; ++k)
        expected << QStringLiteral("%1%").arg(OutputProgress::percent(k, 24));
    expected << QStringLiteral("Adding Comments... 1.00")
             << QStringLiteral("Saving Spreadsheet... 1.00");
    EXPECT_EQ(progress.shown, expected);
    const int checks = progress.checks;
    // One check for each thing shown: four preparing phases, the building text, 24 steps, and the
    // two phases for comments and saving, 31 in all.
    EXPECT_EQ(checks, 4 + 1 + 24 + 2);

    // The workbook of the full run has to go first, or the existence check in the loop would find
    // it.
    ASSERT_TRUE(QFile::remove(sheetPath()));
    // Runs the export once for each check and cancels there. Even the last one, when saving has
    // already been announced, must leave no workbook behind.
    for (int k = 1; k <= checks; ++k) {
        SCOPED_TRACE(k);
        RecordingProgress cancelling;
        cancelling.cancelAt = k;
        EXPECT_FALSE(exporter.createInGameFolder({}, cancelling));
        EXPECT_FALSE(QFileInfo::exists(sheetPath()));
    }
    // A cancel is the user's wish and not a failure, so no message appears.
    EXPECT_TRUE(tp.dialogs.messages.empty());
}

TEST_F(SpreadsheetExportTest, FailuresAreReportedAndNothingIsSaved) {
    arrange({"Ann | 3"});
    NoProgress quiet;
    SpreadsheetExport exporter(form().workspace);
    QDir().mkpath(gameFolder());
    // An empty lock file beside the workbook is enough: its presence alone makes the export
    // refuse.
    const QString lock = gameFolder() + QStringLiteral("/.~lock.Pool.xlsx#");
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(exporter.createInGameFolder({}, quiet));
    ASSERT_EQ(tp.dialogs.messages.size(), 1u);
    EXPECT_EQ(tp.dialogs.messages[0].text,
              QStringLiteral("There is a WorkBook with the name 'Pool.xlsx ' in use by a "
                             "spreadsheet program.\nThis WorkBook must be closed before "
                             "creating a spreadsheet."));
    EXPECT_EQ(tp.dialogs.messages[0].icon, MsgIcon::Warning);
    // With the lock still there, the next export would stop at it again and not get as far as the
    // folder.
    ASSERT_TRUE(QFile::remove(lock));

    // A folder in the workbook's place is no workbook another program holds; it is
    // left as it was.
    QDir().mkpath(sheetPath() + QStringLiteral("/inside"));
    EXPECT_FALSE(exporter.createInGameFolder({}, quiet));
    ASSERT_EQ(tp.dialogs.messages.size(), 2u);
    EXPECT_EQ(tp.dialogs.messages[1].text,
              QStringLiteral("75 Path/File access error: Is a directory\n\n"
                             "Error creating Spreadsheet."));
    EXPECT_TRUE(QFileInfo(sheetPath() + QStringLiteral("/inside")).isDir());
    QDir(sheetPath()).removeRecursively();

    // An existing workbook is replaced.
    {
        QFile old(sheetPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not a workbook");
    }
    // Being read-only does not save the old workbook from replacement, and no message is shown for
    // it.
    QFile::setPermissions(sheetPath(), QFileDevice::ReadOwner);
    EXPECT_TRUE(exporter.createInGameFolder({}, quiet));
    QFile replaced(sheetPath());
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    // A workbook is a zip archive, and those begin with the letters PK.
    EXPECT_TRUE(replaced.read(2) == "PK");
    EXPECT_EQ(tp.dialogs.messages.size(), 2u);
    // The password that protects the sheet must not turn up in any message shown to the user.
    for (const MessageCall& m : tp.dialogs.messages)
        EXPECT_FALSE(m.text.contains(QStringLiteral("385-Kol-7106")));
}

TEST_F(SpreadsheetExportTest, TheEmblemFileIsWrittenWhenMissingOrOutOfRange) {
    const QString path = tp.programFolder() + QStringLiteral("/Tombolix.bmp");
    struct Case {
        const char* name;
        qint64 size; // -1: missing
        bool replaced;
    };
    // The range takes in both of its ends: 32400 and 32500 are kept, while one byte less or more
    // has the file replaced.
    for (const Case& c :
         {Case{"missing", -1, true}, Case{"too small", 32399, true}, Case{"in range", 32400, false},
          Case{"in range", 32500, false}, Case{"too large", 32501, true}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.size >= 0) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // A run of e's is no bitmap, yet a file of this content is kept when its size fits:
            // the export goes by the size and not by what is inside.
            file.write(QByteArray(c.size, 'e'));
        }
        arrange({"Ann | 3"});
        // Called for what it does to the emblem file; the sheet it returns is not looked at here.
        build();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (c.replaced) {
            // The bitmap written is itself within the accepted range, so a later export leaves it
            // alone.
            EXPECT_EQ(bytes.size(), 32454);
            EXPECT_TRUE(bytes.startsWith("BM"));
        } else {
            EXPECT_EQ(bytes.size(), c.size);
        }
    }
}

TEST_F(SpreadsheetExportTest, TheWriterIsAlwaysFoundAndTheSheetProtected) {
    // Besides giving its answer, the check stores two settings, which are read back below.
    EXPECT_TRUE(SpreadsheetExport(form().workspace).checkAvailability());
    EXPECT_EQ(stored("MSENM"), QStringLiteral("libxlsxwriter Version 1"));
    EXPECT_EQ(stored("MSE"), QStringLiteral("2"));

    EXPECT_EQ(build().protectionPassword, QStringLiteral("385-Kol-7106"));
    // The next sheet takes its password from this setting without any further step.
    store("SPWD", "another one");
    EXPECT_EQ(build().protectionPassword, QStringLiteral("another one"));
}

// Writes the workbooks the read-back check opens (tests/output/check_workbooks.py)
// into the folder named by TOMBOLIX_WORKBOOK_SAMPLES; without it, into a temporary
// folder, only to see that every one is saved.
TEST_F(SpreadsheetExportTest, WorkbookSamples) {
    // Removes its folder when the test ends, so the workbooks remain afterwards only if the
    // environment variable names another place.
    QTemporaryDir scratch;
    const QByteArray named = qgetenv("TOMBOLIX_WORKBOOK_SAMPLES");
    const QString out = named.isEmpty() ? scratch.path() : QString::fromLocal8Bit(named);
    NoProgress quiet;
    // Exports the board as it stands at the call, so players, columns and marking mode have to be
    // set before it. EXPECT lets the remaining samples be written after one has failed.
    auto save = [&](const char* file, const OutputOptions& o) {
        const ExportResult r =
            SpreadsheetExport(form().workspace).exportTo(o, out + QLatin1Char('/') + file, quiet);
        EXPECT_EQ(r.outcome, ExportOutcome::Saved) << file << ": " << r.message.toStdString();
    };
    arrange({"Ann | 7* 12 33", "=HYPERLINK(\"http://x\",\"y\") | 5 9", "+cmd | 41* 2"});
    // One line long enough to wrap and one that looks like a formula, for the samples that are
    // saved with comments.
    writeComments(QByteArray(300, 'c') + "\r\n=1+1\r\n");
    save("ten.xlsx", {});
    setMarkingMode(MarkingMode::Delete);
    arrange({"Ann | 7* 12 33"});
    save("ten-delete.xlsx", OutputOptions{false, 1, 1, true, true, MarkingMode::Delete});
    setMarkingMode(MarkingMode::Highlight);
    save("rows-3.xlsx", OutputOptions{true, 3, 3, false, false});
    board().applyPlayerColumns(5);
    arrange({"Ann | 7* 12", "Bob | 8"});
    save("five.xlsx", OutputOptions{false, 1, 1, false, false});
    board().applyPlayerColumns(20);
    arrange({"Ann | 7* 12"});
    // At 35 characters the game's name is too long for the sheet and has to be shortened there;
    // the file name is given separately.
    board().game().name = QStringLiteral("A game name of thirty-five letters!");
    save("twenty.xlsx", {});
}

} // namespace
} // namespace tbx::test
