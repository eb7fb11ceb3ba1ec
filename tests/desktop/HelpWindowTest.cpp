/*
 * Checks the help at two levels. The page tests read the HTML sources and the help project
 * straight from the source folder, so a dead link or a page left out shows up without any window.
 * The window tests drive a viewer with real key presses and clicks and then compare the page,
 * anchor, title or finder tab it shows. Contents, index and search fill in the background, so
 * tests wait for them through waitFor before using them. Tabs are addressed by number: 0 for the
 * contents, 1 for the index, 2 for the search.
 */
#include "BuiltHelp.h"
#include "support/Doubles.h"

#include "app/FrmTombolix.h"
#include "desktop/DesktopPlatform.h"
#include "desktop/HelpWindow.h"
#include "desktop/MainWindow.h"
#include "desktop/PrintDialog.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHelpContentWidget>
#include <QHelpIndexWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace tbx::test {
namespace {

// The folder is fixed at compile time by a macro, so these tests read the source tree and not an
// installed copy.
QDir sourceHelp() {
    return QDir(QStringLiteral(TOMBOLIX_HELP_SOURCE_DIR));
}

// Takes only the *.html files directly in the folder, sorted by name; pages in subfolders would go
// unchecked.
QStringList pageNames() {
    return sourceHelp().entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// A file that cannot be opened gives an empty string, the same as an empty file. Callers have to
// notice: one test asserts the text is not empty, and readPage ends up with an empty title, which
// the link test rejects.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The sanitizers' runtime cannot keep Qt's SQL driver apart from the game files'
// SQLCipher, which has no full-text search: there the search finds nothing.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSearchIndexes = false;
#else
// Tests either skip on this flag or use it as the expected outcome of a search.
constexpr bool kSearchIndexes = true;
#endif

// Indexing and searching run in the background: waits, with events, until `done`.
bool waitFor(const std::function<bool()>& done) {
    // Gives up after 30 seconds and returns false. `done` is called repeatedly, so it should only
    // look at state and not change it.
    return QTest::qWaitFor(done, 30000);
}

// Every file under `folder`, hidden ones included, with a digest of its bytes.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    // Two snapshots are equal only when the same paths exist with the same bytes, so an added,
    // removed or altered file makes them differ.
    std::map<QString, QByteArray> files;
    // AllEntries brings in folders too, so even a new empty folder counts as a change.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A folder or an unreadable file keeps an empty digest but still gets its entry in the
        // map.
        QFile file(path);
        QByteArray digest;
        if (file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
        files[path] = digest;
    }
    return files;
}

// The click goes to the middle of the tab's rectangle, in the tab bar's own coordinates. A failed
// ASSERT here returns from this function only; the calling test goes on.
void clickTab(desktop::HelpWindow* help, int tab) {
    QTabBar* bar = help->finder()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
    ASSERT_EQ(help->finder()->currentIndex(), tab);
}

// Types `words` into the Search tab and waits for the topics found.
QStringList searchFor(desktop::HelpWindow* help, const QString& words) {
    clickTab(help, 2);
    // keyClicks adds to what is in the box, so the words of an earlier search have to go first.
    help->searchEdit()->clear();
    QTest::keyClicks(help->searchEdit(), words);
    QTest::keyClick(help->searchEdit(), Qt::Key_Return);
    QStringList pages;
    // The note under the search box is the signal: the wait ends once it contains "found" or
    // starts with "No topic". On a timeout the list returned holds one made-up entry with the
    // note's text, so a contains() check fails and the message shows how far the search got.
    if (!waitFor([&] {
            return help->searchNote()->text().contains(QLatin1String("found")) ||
                   help->searchNote()->text().startsWith(QLatin1String("No topic"));
        }))
        return {QStringLiteral("(no answer: ") + help->searchNote()->text() + QLatin1Char(')')};
    // Each result carries its address in UserRole. fileName() drops the folder and any anchor,
    // leaving for example "printing.html", in the order of the rows.
    for (int i = 0; i < help->searchResults()->count(); ++i)
        pages << help->searchResults()->item(i)->data(Qt::UserRole).toUrl().fileName();
    return pages;
}

// --- The pages and the help project -------------------------------------------------

// Nothing the program does is announced as coming, in any page.
TEST(HelpPagesTest, NoPageAnnouncesAnythingAsComing) {
    const QStringList pages = pageNames();
    // Without a lower bound, a wrong or empty folder would let the loop below pass with nothing
    // checked.
    ASSERT_GE(pages.size(), 15);
    // The word boundaries belong to "coming" alone, so "becoming" or "incoming" is allowed. The
    // other phrases match anywhere, as in "later versions".
    const QRegularExpression coming(
        QStringLiteral("\\bcoming\\b|later version|not yet|future version|will be added|"
                       "to be written"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& page : pages) {
        // This is the raw HTML, so words in tags and HTML comments are searched as well.
        const QString text = readText(sourceHelp().filePath(page));
        ASSERT_FALSE(text.isEmpty()) << page.toStdString();
        for (auto it = coming.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // ADD_FAILURE does not stop the test, so one run reports all hits. The excerpt starts
            // 40 characters before the hit and is 100 long; for a hit at position 12 the start
            // would be -28 and is held at 0.
            ADD_FAILURE() << page.toStdString() << ": \"" << m.captured().toStdString()
                          << "\" in \""
                          << text.mid(std::max<qsizetype>(0, m.capturedStart() - 40), 100)
                                 .simplified()
                                 .toStdString()
                          << '"';
        }
    }
}

// What a page offers to link to, and where it links, as the help window reads it.
struct PageLinks {
    QString title;
    // Names that a link may put after '#'.
    std::set<QString> anchors;
    // Distinct targets in the order they appear, written as in the page, such as
    // "printing.html#dialog" or "#dialog".
    QStringList hrefs;
};

// Lets QTextDocument parse the page, so the test sees the anchors and links Qt's rich text keeps,
// not all that the HTML source holds.
PageLinks readPage(const QString& path) {
    QTextDocument doc;
    doc.setHtml(readText(path));
    PageLinks page;
    page.title = doc.metaInformation(QTextDocument::DocumentTitle);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // Anchor names can sit on the block's format or on a text fragment inside it, so both
        // places are read.
        for (const QString& name : block.charFormat().anchorNames())
            page.anchors.insert(name);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames())
                page.anchors.insert(name);
            // A link whose text changes format midway is split into several fragments with the
            // same target; it is kept once.
            if (!format.anchorHref().isEmpty() && !page.hrefs.contains(format.anchorHref()))
                page.hrefs << format.anchorHref();
        }
    }
    return page;
}

// Every link of every page, and every entry of the contents and the index, leads to a
// page of the help and, when it names one, to an anchor of that page; every page is
// in the help project and in its contents.
TEST(HelpPagesTest, EveryLinkAndEveryEntryLeadsToAPageAndAnchor) {
    std::map<QString, PageLinks> pages;
    for (const QString& name : pageNames())
        pages[name] = readPage(sourceHelp().filePath(name));
    // Returns an empty string when the reference leads somewhere and a reason otherwise, so
    // comparing with "" prints what is wrong. "printing.html#dialog" splits into the file
    // "printing.html" and the anchor "dialog"; "#dialog" has no file and is looked up in the page
    // it came from.
    const auto resolves = [&](const QString& from, const QString& ref) -> std::string {
        const QString file = ref.section(QLatin1Char('#'), 0, 0);
        const QString anchor = ref.section(QLatin1Char('#'), 1);
        // Entries of the help project pass an empty `from`, so one without a file name matches no
        // page and is reported.
        const auto page = pages.find(file.isEmpty() ? from : file);
        if (page == pages.end())
            return "no page " + file.toStdString();
        if (!anchor.isEmpty() && !page->second.anchors.count(anchor))
            return "no anchor " + anchor.toStdString() + " in " + page->first.toStdString();
        return {};
    };
    int links = 0;
    for (const auto& [name, page] : pages) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(page.title.isEmpty());
        for (const QString& href : page.hrefs) {
            // Addresses outside the help are neither followed nor counted; the "http" prefix
            // covers https too.
            if (href.startsWith(QLatin1String("http")) || href.startsWith(QLatin1String("mailto")))
                continue;
            ++links;
            EXPECT_EQ(resolves(name, href), "") << href.toStdString();
        }
    }
    // Guards against a parse that finds no links and so has nothing to fail on. A target counts
    // once per page.
    EXPECT_GE(links, 60);

    QFile project(sourceHelp().filePath(QStringLiteral("tombolix.qhp")));
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&project);
    std::set<QString> listed;
    std::set<QString> inContents;
    int keywords = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString ref = xml.attributes().value(QLatin1String("ref")).toString();
        if (xml.name() == QLatin1String("section")) {
            // The contents and the index must name their file, as there is no current page to fall
            // back on.
            EXPECT_EQ(resolves(QString(), ref), "") << "contents entry " << ref.toStdString();
            inContents.insert(ref.section(QLatin1Char('#'), 0, 0));
        } else if (xml.name() == QLatin1String("keyword")) {
            ++keywords;
            EXPECT_EQ(resolves(QString(), ref), "") << "keyword " << ref.toStdString();
        } else if (xml.name() == QLatin1String("file")) {
            // readElementText also moves the reader past the element's end tag.
            listed.insert(xml.readElementText());
        }
    }
    // The loop ends on malformed XML as well as at the end of the file. Without this check, a
    // project broken halfway would be judged on its first half.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GE(keywords, 100);
    // The comparison runs both ways: source pages must be listed and in the contents, and listed
    // files must be source pages. `pages` holds only *.html, so listing an image or a style sheet
    // would fail the last loop.
    for (const auto& [name, page] : pages) {
        EXPECT_TRUE(listed.count(name)) << name.toStdString() << " is not in the help project";
        EXPECT_TRUE(inContents.count(name)) << name.toStdString() << " is not in the contents";
    }
    for (const QString& name : listed)
        EXPECT_TRUE(pages.count(name)) << name.toStdString() << " is listed but missing";
}

// --- The help window ----------------------------------------------------------------

TEST(HelpWindowTest, SearchingForCopiesListsThePrintingPage) {
    if (!kSearchIndexes)
        GTEST_SKIP() << "no full-text search beside the sanitizers";
    desktop::QtHelpViewer viewer;
    viewer.showHelp(builtHelp(), QStringLiteral("index"));
    desktop::HelpWindow* help = viewer.window();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->finder()->isVisible());

    const QStringList found = searchFor(help, QStringLiteral("copies"));
    EXPECT_TRUE(found.contains(QStringLiteral("printing.html")))
        << found.join(u',').toStdString() << help->searchNote()->text().toStdString();
    // A search that simply listed all pages would pass the check before this one; this page must
    // stay out.
    EXPECT_FALSE(found.contains(QStringLiteral("calendar.html")));
    EXPECT_TRUE(help->searchNote()->text().endsWith(QLatin1String("found.")));

    // A click on the topic opens it; Back returns to the page before.
    QListWidget* results = help->searchResults();
    // searchFor keeps the order of the rows, so a position in `found` is also a row of the list.
    // It is -1 when the page is missing, which the next line stops.
    const int row = static_cast<int>(found.indexOf(QStringLiteral("printing.html")));
    ASSERT_GE(row, 0);
    const QRect item = results->visualItemRect(results->item(row));
    // visualItemRect is in viewport coordinates, so the click has to go to the viewport and not to
    // the list itself.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_EQ(shownPage(help), QStringLiteral("printing.html"));
    EXPECT_EQ(help->browser()->documentTitle(), QStringLiteral("Printing"));
    QTest::mouseClick(help->backButton(), Qt::LeftButton);
    EXPECT_EQ(shownPage(help), QStringLiteral("index.html"));

    // Words the pages do not hold find nothing, and say so.
    EXPECT_EQ(searchFor(help, QStringLiteral("zeppelin")), QStringList());
    EXPECT_EQ(help->searchNote()->text(), QStringLiteral("No topic holds these words."));
    // Part of a word finds the pages of the whole word; signs are no search syntax.
    EXPECT_TRUE(
        searchFor(help, QStringLiteral("spreadsh")).contains(QStringLiteral("spreadsheet.html")));
    EXPECT_TRUE(searchFor(help, QStringLiteral("--print-pdf"))
                    .contains(QStringLiteral("commandline.html")));
}

// What is typed into the index box, and the page and anchor that Return must then open.
struct KeywordCase {
    const char* typed;
    const char* page;
    const char* anchor;
};

TEST(HelpWindowTest, TheIndexLeadsFromAKeywordToItsPage) {
    desktop::QtHelpViewer viewer;
    viewer.showHelp(builtHelp(), QStringLiteral("index"));
    desktop::HelpWindow* help = viewer.window();
    ASSERT_NE(help, nullptr);
    clickTab(help, 1);
    // The keyword list is filled in the background; typing before it has rows would have nothing
    // to match.
    ASSERT_TRUE(waitFor([&] { return help->indexList()->model()->rowCount() > 0; }));

    const KeywordCase cases[] = {
        {"copies", "printing.html", "dialog"},
        {"comments f", "reports.html", "comments"},
        {"--print", "commandline.html", "outputs"},
        {"PROTECTED", "spreadsheet.html", "sheet"},
    };
    for (const KeywordCase& c : cases) {
        SCOPED_TRACE(c.typed);
        help->indexFilter()->clear();
        QTest::keyClicks(help->indexFilter(), QString::fromUtf8(c.typed));
        QTest::keyClick(help->indexFilter(), Qt::Key_Return);
        EXPECT_EQ(shownPage(help), QString::fromUtf8(c.page));
        // shownPage is compared with a bare file name, so the anchor within the page needs a check
        // of its own.
        EXPECT_EQ(help->browser()->source().fragment(), QString::fromUtf8(c.anchor));
    }

    // A keyword of two pages offers both by title.
    help->indexFilter()->clear();
    QTest::keyClicks(help->indexFilter(), QStringLiteral("Cancel"));
    QTest::keyClick(help->indexFilter(), Qt::Key_Return);
    QMenu* chooser = help->topicChooser();
    // This line is reached only if the menu opens without blocking: one run with exec() would keep
    // the key click above from returning until it closed.
    ASSERT_TRUE(waitFor([&] { return chooser->isVisible(); }));
    QStringList titles;
    for (QAction* a : chooser->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Printing"), QStringLiteral("Spreadsheets")}));
    // Picks the second entry, "Spreadsheets", by the order just checked. trigger() runs the action
    // without closing the menu, hence the close() after it.
    chooser->actions().at(1)->trigger();
    chooser->close();
    EXPECT_EQ(shownPage(help), QStringLiteral("spreadsheet.html"));

    // Down in the keyword box moves through the list.
    help->indexFilter()->clear();
    QTest::keyClicks(help->indexFilter(), QStringLiteral("selected"));
    // Typing already selects an entry, and Down has to move on from it while the keyboard focus
    // stays in the box.
    const QString first = help->indexList()->currentIndex().data().toString();
    QTest::keyClick(help->indexFilter(), Qt::Key_Down);
    EXPECT_NE(help->indexList()->currentIndex().data().toString(), first);
}

TEST(HelpWindowTest, TheContentsOpenAPageAndFollowThePageShown) {
    desktop::QtHelpViewer viewer;
    viewer.showHelp(builtHelp(), QStringLiteral("index"));
    desktop::HelpWindow* help = viewer.window();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->finder()->currentIndex(), 0);
    QHelpContentWidget* tree = help->contentsTree();
    ASSERT_TRUE(waitFor([&] { return tree->model()->rowCount() > 0; }));
    // Searches the whole tree from its first row for an exact title and stops at the first hit; an
    // invalid index means there is none.
    const auto find = [&](const QString& title) {
        const QModelIndexList hits =
            tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, title, 1,
                                 Qt::MatchExactly | Qt::MatchRecursive);
        return hits.isEmpty() ? QModelIndex() : hits.first();
    };

    const QModelIndex sheets = find(QStringLiteral("Spreadsheets"));
    ASSERT_TRUE(sheets.isValid());
    // The entry may lie under a closed branch or out of sight. scrollTo opens its parents and
    // brings it into view, without which visualRect gives no place to click.
    tree->scrollTo(sheets);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualRect(sheets).center());
    EXPECT_EQ(shownPage(help), QStringLiteral("spreadsheet.html"));

    // A page opened otherwise is marked in the contents.
    viewer.showHelp(builtHelp(), QStringLiteral("keys"));
    EXPECT_EQ(tree->currentIndex().data().toString(),
              QStringLiteral("Function keys and other keys"));
    QTest::mouseClick(help->backButton(), Qt::LeftButton);
    // The entry is looked up afresh, since a plain model index is not meant to be kept while its
    // model may change.
    EXPECT_EQ(tree->currentIndex(), find(QStringLiteral("Spreadsheets")));

    // A link in a page opens its page in the window. The contents page, titled as the
    // window is, does not name the help twice.
    QTest::mouseClick(help->contentsButton(), Qt::LeftButton);
    EXPECT_EQ(shownPage(help), QStringLiteral("index.html"));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Tombolix Help"));
    QTextBrowser* browser = help->browser();
    QTextCursor link;
    // A null cursor means "not found yet": the inner break leaves the block, and the loop
    // condition then ends the walk.
    for (QTextBlock block = browser->document()->begin(); block.isValid() && link.isNull();
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorHref() == QLatin1String("commandline.html")) {
                link = QTextCursor(browser->document());
                // One character into the link's text, so that the cursor stands inside the link
                // and not at its edge.
                link.setPosition(it.fragment().position() + 1);
                break;
            }
        }
    }
    ASSERT_FALSE(link.isNull());
    browser->setTextCursor(link);
    // cursorRect is relative to the viewport, so the link must be scrolled into view before the
    // click is aimed.
    browser->ensureCursorVisible();
    // The cursor's rectangle is only a thin line between two characters; two pixels to the right
    // lands on the link's letter.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier,
                      browser->cursorRect(link).center() + QPoint(2, 0));
    EXPECT_EQ(shownPage(help), QStringLiteral("commandline.html"));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Tombolix Help - The command line"));

    // Escape closes the window, from the page or from the finder.
    for (QWidget* from : {static_cast<QWidget*>(browser), static_cast<QWidget*>(tree)}) {
        // Escape closed the window in the round before, so it is shown again. The `help` pointer
        // is used across that, so closing must hide the window and not delete it.
        viewer.showHelp(builtHelp(), QStringLiteral("keys"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Escape);
        EXPECT_FALSE(help->isVisible());
    }
}

// The program folder may be read-only or shared: the help neither writes there nor
// needs to, and two windows at once both search.
TEST(HelpWindowTest, SearchesWithoutWritingIntoTheProgramFolder) {
    QTemporaryDir program;
    installHelp(program.path());
    const QString folder = program.path() + QStringLiteral("/help");
    // Takes away write permission from the files here and from the folder below; the folder keeps
    // its execute bit, without which its files could not be opened.
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        QFile::setPermissions(folder + QLatin1Char('/') + name, QFile::ReadOwner | QFile::ReadUser);
    QFile::setPermissions(folder,
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    // Taken after the permissions are set. An account such as root can write regardless of them,
    // and then only this comparison shows a write.
    const std::map<QString, QByteArray> before = snapshot(program.path());

    desktop::QtHelpViewer first;
    desktop::QtHelpViewer second;
    first.showHelp(folder, QStringLiteral("index"));
    second.showHelp(folder, QStringLiteral("index"));
    for (desktop::QtHelpViewer* viewer : {&first, &second}) {
        const QStringList found = searchFor(viewer->window(), QStringLiteral("copies"));
        // Where the search has no index, the same line expects the page not to be found, so the
        // rest of the test still runs there.
        EXPECT_EQ(found.contains(QStringLiteral("printing.html")), kSearchIndexes)
            << found.join(u',').toStdString();
    }
    EXPECT_EQ(snapshot(program.path()), before);
    // The temporary folder can be removed only when it is writable again. A fatal assertion added
    // above would skip this line and leave the folder behind.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A help folder without its collection still shows its pages and their links, with no
// finder to offer.
TEST(HelpWindowTest, WithoutACollectionShowsThePagesAlone) {
    QTemporaryDir folder;
    // Only the pages are copied, so the viewer finds no collection beside them.
    for (const QString& page : pageNames())
        ASSERT_TRUE(QFile::copy(sourceHelp().filePath(page), folder.filePath(page)));
    desktop::QtHelpViewer viewer;
    viewer.showHelp(folder.path(), QStringLiteral("printing"));
    desktop::HelpWindow* help = viewer.window();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->finder()->isVisible());
    // Without a collection pages load as plain files; with one, as the last check shows, their
    // addresses use the qthelp scheme.
    EXPECT_EQ(help->browser()->source(),
              QUrl::fromLocalFile(folder.filePath(QStringLiteral("printing.html"))));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Tombolix Help - Printing"));
    QTest::mouseClick(help->contentsButton(), Qt::LeftButton);
    EXPECT_EQ(shownPage(help), QStringLiteral("index.html"));

    // The collection found later brings the finder.
    viewer.showHelp(builtHelp(), QStringLiteral("printing"));
    // `help` is still the window from the first call: the viewer has to reuse it and not open
    // another.
    EXPECT_TRUE(help->finder()->isVisible());
    EXPECT_EQ(help->browser()->source().scheme(), QStringLiteral("qthelp"));
}

// F1 in the main window and in both forms of the print dialog opens the help window
// at the page of what has the focus.
TEST(HelpWindowTest, F1OpensTheHelpWindowAtItsTopic) {
    TestPlatform tp;
    installHelp(tp.programFolder());
    // Declared before the form that is given it, so it is destroyed after the form.
    desktop::QtHelpViewer viewer;
    FrmTombolix form(withHelp(tp.platform(), viewer));
    desktop::MainWindow window(form);
    form.onLoad();
    window.render();
    window.show();
    window.activateWindow();
    form.onActivate();
    // Runs the timer's ticks by hand until the form switches it off, so the test does not wait in
    // real time.
    while (form.Timer2.enabled)
        form.onTimer2Tick();
    window.render();
    QApplication::processEvents();
    // A saved game, so the spreadsheet dialog opens.
    form.board.game().name = QStringLiteral("Pool");
    // Only the name and path are set; no file is written here.
    form.document.path = tp.programFolder() + QStringLiteral("/Pool.tbx");
    window.render();

    QTest::keyClick(window.nameEdit(), Qt::Key_F1);
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_EQ(shownPage(viewer.window()), QStringLiteral("index.html"));
    EXPECT_TRUE(viewer.window()->finder()->isVisible());

    const std::pair<int, const char*> dialogs[] = {{ToolPrint, "printing.html"},
                                                   {ToolSpreadsheet, "spreadsheet.html"}};
    for (const auto& [tool, page] : dialogs) {
        SCOPED_TRACE(page);
        QTest::mouseClick(window.toolButton(tool), Qt::LeftButton);
        QApplication::processEvents();
        // Fetched after each click, since each round opens the dialog from a different tool
        // button.
        desktop::PrintDialog* d = window.printDialog();
        ASSERT_TRUE(d->isVisible());
        QTest::keyClick(d, Qt::Key_F1);
        EXPECT_EQ(shownPage(viewer.window()), QString::fromUtf8(page));
        // Closes the dialog, so that the next round's click reaches the toolbar.
        QTest::keyClick(d, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(d->isVisible());
    }
}

} // namespace
} // namespace tbx::test
